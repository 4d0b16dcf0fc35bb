// VesmarLogo: the logo assembled from flickering copies of one drawing (placeholder: loads the common attributes and draws nothing yet).
#pragma once

#include "timeline/Object.h"

class VesmarLogo : public Object {
public:
    VesmarLogo();
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;
};
