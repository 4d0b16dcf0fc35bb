// Text: the text scene object (placeholder: loads the common attributes and draws nothing yet).
#pragma once

#include "timeline/Object.h"

class Text : public Object {
public:
    Text();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;
};
