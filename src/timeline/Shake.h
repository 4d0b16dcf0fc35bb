// Shake: while active, sets the jitter strength that the next camera drawn in the frame uses (and consumes).
// The strength is constant over the window. Loading never fails beyond the base.
#pragma once

#include "timeline/Object.h"

class Shake : public Object {
public:
    Shake();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    float shakeStrength;
};
