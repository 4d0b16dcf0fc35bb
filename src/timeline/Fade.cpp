#include "timeline/Fade.h"

#include "timeline/FrameEffects.h"
#include "toolkit/xml/ofxXmlSettings.h"

Fade::Fade() : startFade(1), endFade(1) {}

bool Fade::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    reader.readFloat("object", "startFade", startFade, index);
    reader.readFloat("object", "endFade", endFade, index);
    return true;
}

float Fade::fadeAt(float t) const {
    float progress = elapsed(t) / duration();
    // Written so that a NaN progress (an infinite window) counts as the start rather than reaching the shader.
    if (!(progress > 0)) progress = 0;
    if (progress > 1) progress = 1;
    return startFade + (endFade - startFade) * progress;
}

void Fade::draw(float t) {
    if (!isActive(t)) return;
    frameEffects.setGlobalFade(fadeAt(t));
}
