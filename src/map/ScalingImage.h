// ScalingImage: a library drawing placed at a marker whose scale eases from a start value to an end value
// during the first `scaleTime` seconds of its window, then stays at the end value.
//
// Scene-local seconds; stage units. Placement, colour and lookups as for Image. A scaleTime of 0 or below is
// an instant change: the end scale from the first frame.
#pragma once

#include <string>

#include "timeline/Object.h"
#include "toolkit/utils/ofVec.h"

// Fraction of the change reached `elapsed` seconds into the window: (elapsed / scaleTime)^2, clamped to 0..1
// (a quadratic ease-in); 1 when scaleTime is 0 or below.
float scaleEase(float elapsed, float scaleTime);

// The scale `elapsed` seconds into the window, x and y eased alike.
ofVec2f easedScale(const ofVec2f& startScale, const ofVec2f& endScale, float elapsed, float scaleTime);

class ScalingImage : public Object {
public:
    ScalingImage();
    ~ScalingImage() override;
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    std::string baseMarker = "not set";
    ofVec3f offset;
    ofVec2f startScale{1, 1};
    ofVec2f endScale{1, 1};
    float scaleTime = 1;
    int colour = 1;  // "green"
    std::string image = "not set";
};
