/*
 * Paints a logo from repeated copies of one library drawing, each switched on and off by its own
 * timing. The object's time window gates the whole logo, and activeLength separately sets when the
 * copies leave.
 */
#include "map/VesmarLogo.h"

#include "map/ImageLibrary.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

bool logoElementVisible(const LogoElement& element, float u, float activeLength) {
    // With appearOrder 3, vanishOrder 0 and activeLength 5, the element shows during 0.3 to 0.36,
    // 0.42 to 4.88 and 4.94 to 5.
    const float appear = 0.1f * element.appearOrder;
    const float vanish = 0.1f * element.vanishOrder + activeLength;
    return (appear <= u && u < appear + 0.06f) || (appear + 0.12f <= u && u < vanish - 0.12f) ||
           (vanish - 0.06f <= u && u < vanish);
}

VesmarLogo::VesmarLogo() = default;
VesmarLogo::~VesmarLogo() = default;

bool VesmarLogo::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    reader.readFloat("object", "posX", position.x, index);
    reader.readFloat("object", "posY", position.y, index);
    reader.readFloat("object", "scaleX", scaleX, index);
    reader.readFloat("object", "scaleY", scaleY, index);
    reader.readFloat("object", "activeLength", activeLength, index);
    return true;
}

void VesmarLogo::draw(float t) {
    if (!isActive(t)) return;
    ofPushMatrix();
    ofTranslate(position);
    ofScale(scaleX, scaleY, 1);
    const float u = elapsed(t);
    for (const LogoElement& element : logoLayout) {
        if (!logoElementVisible(element, u, activeLength)) continue;
        useColour(element.colourIndex);
        ofTranslate(element.offset);
        if (imageLibrary) imageLibrary->draw("logoElement");
        // Undoes the element's offset so the next one starts from the logo's origin again; hidden
        // elements skip both moves.
        ofTranslate(ofVec3f{} - element.offset);
    }
    ofPopMatrix();
}
