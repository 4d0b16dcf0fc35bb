/*
 * Starts from a strength of 1, lets the XML entry set it, and passes it to frameEffects on draws
 * while active.
 */
#include "timeline/Shake.h"

#include "timeline/FrameEffects.h"
#include "toolkit/xml/ofxXmlSettings.h"

Shake::Shake() : shakeStrength(1) {}

bool Shake::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    reader.readFloat("object", "shakeStrength", shakeStrength, index);
    return true;
}

void Shake::draw(float t) {
    if (isActive(t)) frameEffects.setShake(shakeStrength);
}
