// Launch: a flight arc between two markers (placeholder: loads the common attributes and draws nothing yet).
#pragma once

#include "timeline/Object.h"

class Launch : public Object {
public:
    Launch();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;
};
