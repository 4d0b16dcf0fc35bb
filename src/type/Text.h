// Text: the scene object that draws a string in the program's vector font, at a stage position, scale and
// alignment, in a named colour, shown at once, blinking, or typed out byte by byte.
//
// Positions are stage units; `size` scales font units to stage units and is divided by the camera zoom when
// drawing, so a text keeps its stage size under a zoomed camera. The alignment offsets come from the extent of
// the whole text, measured once at load, so a typed text grows in place. Nothing in loading fails: missing
// attributes keep their defaults, unknown writer or alignment keywords leave "instant" and "topLeft".
#pragma once

#include <string>

#include "timeline/Object.h"
#include "toolkit/utils/ofVec.h"

class Text : public Object {
public:
    Text();
    ~Text() override;

    // Reads the base attributes, then "text" ("|" starts a new line), "posX", "posY", "size", "colour",
    // "writer", "speedMod" and "align" of the index-th "object" tag. False only when the base load fails.
    bool load(ofxXmlSettings& reader, int index) override;
    // Sets the text's colour and draws the part its writer shows at scene-local time t, if active at t.
    void draw(float t) override;

    // The point, in stage units, where the text's first cell starts: `position` moved by the alignment.
    ofVec3f anchor() const;
    // Font units to stage units under camera zoom `zoom` (nonzero).
    float glyphScale(float zoom) const;

    ofVec3f position{0, 0, 0};   // anchor point before alignment, stage units
    float size = 1;              // font units to stage units
    int colour = 3;              // colour table index, "cyan"
    std::string text = "NOT SET";
    ofVec3f extent{0, 0, 0};     // measure of the whole text, font units
    int writer = 0;              // writing effect code, "instant"
    float speedMod = 1;          // factor on the typing rate
    int align = 0;               // alignment code, "topLeft"
};
