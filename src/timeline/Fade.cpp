#include "timeline/Fade.h"

#include "timeline/FrameEffects.h"
#include "toolkit/ofxXmlSettings.h"

namespace {
void readFloat(const ofxXmlSettings& reader, const char* attribute, int index, float& value) {
    value = static_cast<float>(reader.getAttribute("object", attribute, static_cast<double>(value), index));
}
}  // namespace

Fade::Fade() : startFade(1), endFade(1) {}

bool Fade::load(ofxXmlSettings& reader, int index) {
    if (!Object::load(reader, index)) return false;
    readFloat(reader, "startFade", index, startFade);
    readFloat(reader, "endFade", index, endFade);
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
