/*
 * Loads a drawing whose size changes over time and paints it with the routine shared with Image.
 * Each frame, draw turns the elapsed time into an eased fraction, blends the two scales with it
 * and passes the result on; no state is carried between frames.
 */
#include "map/ScalingImage.h"

#include "map/Image.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

float scaleEase(float elapsed, float scaleTime) {
    // Written as a negation so that NaN also takes this exit, and the division below never sees
    // zero.
    if (!(scaleTime > 0)) return 1;
    float u = elapsed / scaleTime;
    if (!(u > 0)) u = 0;  // also catches NaN
    if (u > 1) u = 1;
    // Squaring makes the change start slowly: halfway through the time, u = 0.5 gives 0.25, so a
    // scale going from 1 to 3 has reached 1.5.
    return u * u;
}

ofVec2f easedScale(const ofVec2f& startScale, const ofVec2f& endScale, float elapsed, float scaleTime) {
    float f = scaleEase(elapsed, scaleTime);
    return {startScale.x + (endScale.x - startScale.x) * f, startScale.y + (endScale.y - startScale.y) * f};
}

ScalingImage::ScalingImage() = default;
ScalingImage::~ScalingImage() = default;

bool ScalingImage::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    baseMarker = reader.getAttribute("object", "baseMarker", baseMarker, index);
    reader.readFloat("object", "posX", offset.x, index);
    reader.readFloat("object", "posY", offset.y, index);
    reader.readFloat("object", "startScaleX", startScale.x, index);
    reader.readFloat("object", "startScaleY", startScale.y, index);
    reader.readFloat("object", "endScaleX", endScale.x, index);
    reader.readFloat("object", "endScaleY", endScale.y, index);
    reader.readFloat("object", "scaleTime", scaleTime, index);
    colour = readColour(reader, "object", "colour", 1, index);
    image = reader.getAttribute("object", "image", image, index);
    return true;
}

void ScalingImage::draw(float t) {
    if (!isActive(t)) return;
    drawImageAtMarker(colour, baseMarker, offset, easedScale(startScale, endScale, elapsed(t), scaleTime), image);
}
