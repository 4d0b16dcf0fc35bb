// Image: a vector drawing placed at a marker (placeholder: loads the common attributes and draws nothing yet).
#pragma once

#include "timeline/Object.h"

class Image : public Object {
public:
    Image();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;
};
