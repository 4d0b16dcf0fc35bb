// VectorImage: one line drawing of closed outlines, and the reader of its file format.
//
// Points are in image units with y pointing down (the file's y axis points up and is negated when read); z is
// always 0. The file is line-oriented: "bs(x,y,0)" and "bc(a,b,x,y,c,d,0)" lines each add the point (x, -y) to
// the open path, every other line (the empty one included) is a separator that closes the open path. The last
// line of a file is never interpreted, so a path survives only when a separator and one more line follow it.
// A "bs(" line with fewer than two readable numbers, or a "bc(" line with fewer than six, ends the reading:
// the open path is dropped, earlier paths stay. Nothing here reports errors.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/utils/ofVec.h"

using VectorPath = std::vector<ofVec3f>;

// Appends to `paths` every path that the file text `text` closes, in file order.
void appendVectorImagePaths(std::string_view text, std::vector<VectorPath>& paths);

// The paths of a whole file text.
std::vector<VectorPath> parseVectorImage(std::string_view text);

struct VectorImage {
    std::vector<VectorPath> paths;
    ofVec2f position{0, 0};  // translation, in the units of the caller's transform
    ofVec2f scale{1, 1};     // applied to the points before the translation

    // Draws each path as a closed loop in the current colour, line width and transform, without applying
    // `position` and `scale` (the library does that): one draw per path.
    void drawPaths() const;
};
