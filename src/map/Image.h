// Image: a library drawing placed at a marker, at a fixed scale, in a colour of the colour table.
//
// Scene-local seconds; stage units. The marker and the drawing are looked up by name every frame they draw: an
// unknown marker places the drawing at the stage origin plus the offset, an unknown drawing draws nothing
// (the colour is set all the same). Nothing here fails or logs.
#pragma once

#include <string>

#include "timeline/Object.h"
#include "toolkit/utils/ofVec.h"

// Sets colour `colour`, then draws library image `image` at marker `baseMarker` moved by `offset`, scaled by
// `scale` about that point (the library entry's own position is scaled with it). Shared by Image and ScalingImage.
void drawImageAtMarker(int colour, const std::string& baseMarker, const ofVec3f& offset, const ofVec2f& scale,
                       const std::string& image);

class Image : public Object {
public:
    Image();
    ~Image() override;
    bool load(ofxXmlSettings& reader, int index) override;
    void draw(float t) override;

    std::string baseMarker = "not set";
    ofVec3f offset;
    ofVec2f scale{1, 1};
    int colour = 1;  // "green"
    std::string image = "not set";
};
