/*
 * Loads one placed drawing from an "object" tag and paints it during its time window. The painting
 * is a free function that takes each value as an argument and looks up the global marker set and
 * image library on every call.
 */
#include "map/Image.h"

#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

void drawImageAtMarker(int colour, const std::string& baseMarker, const ofVec3f& offset, const ofVec2f& scale,
                       const std::string& image) {
    useColour(colour);
    ofPushMatrix();
    ofVec3f marker = markerSet ? markerSet->position(baseMarker) : ofVec3f{};
    // Moving before scaling keeps the offset in unscaled units: offset 10 with scale 2 lands 10
    // from the marker, not 20.
    ofTranslate(marker + offset);
    ofScale(scale.x, scale.y, 1);
    if (imageLibrary) imageLibrary->draw(image.c_str());
    // Restores the caller's transform; the colour set above stays in force.
    ofPopMatrix();
}

Image::Image() = default;
Image::~Image() = default;

bool Image::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    baseMarker = reader.getAttribute("object", "baseMarker", baseMarker, index);
    reader.readFloat("object", "posX", offset.x, index);
    reader.readFloat("object", "posY", offset.y, index);
    reader.readFloat("object", "scaleX", scale.x, index);
    reader.readFloat("object", "scaleY", scale.y, index);
    colour = readColour(reader, "object", "colour", 1, index);
    image = reader.getAttribute("object", "image", image, index);
    return true;
}

void Image::draw(float t) {
    if (!isActive(t)) return;
    drawImageAtMarker(colour, baseMarker, offset, scale, image);
}
