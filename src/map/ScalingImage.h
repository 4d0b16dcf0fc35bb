// ScalingImage: a vector drawing that grows over its window (placeholder: loads the common attributes and draws nothing yet).
#pragma once

#include "timeline/Object.h"

class ScalingImage : public Object {
public:
    ScalingImage();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;
};
