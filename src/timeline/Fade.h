// Fade: ramps the global fade of the frame (1 shows the picture, 0 is black) linearly from startFade at the
// start of its window to endFade at its end. Outside its window it writes nothing, and the application's
// per-frame value 1 applies. Loading never fails beyond the base.
#pragma once

#include "timeline/Object.h"

class Fade : public Object {
public:
    Fade();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    // The fade value at scene-local time t, for a t inside the window.
    float fadeAt(float t) const;

    float startFade;
    float endFade;
};
