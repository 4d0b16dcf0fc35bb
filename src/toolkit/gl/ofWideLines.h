// ofWideLines: lines of any width as triangles, for GLs whose own wide lines cannot be relied on (toolkit-internal).
//
// Units: the input points are in the units of the view they are drawn in and go through `transform` (the view
// times the transform stack) to clip space; the width is in pixels of a viewport of viewportWidth by
// viewportHeight, measured across each segment on screen, as GL measures a line's width. Each segment becomes one
// rectangle of two triangles, without caps, as GL's own wide lines are drawn. The output is in clip space (to be
// drawn with an identity transform), each corner with the texture coordinate of the segment's end it belongs to,
// so a shader reading the coordinate along the line (a dash pattern) sees what it would on a line.
// Pure arithmetic: no GL. A segment of no length on screen gives nothing, as a GL line of no length draws nothing.
#pragma once

#include <vector>

#include "toolkit/gl/ofGL.h"
#include "toolkit/gl/ofMatrix4.h"

struct ofWideLineInput {
    GLenum mode = GL_LINE_STRIP;  // GL_LINES, GL_LINE_STRIP or GL_LINE_LOOP
    const float* positions = nullptr;
    int positionSize = 3;      // 2 or 3 floats a point
    int positionStride = 0;    // bytes from point to point; 0: packed
    const float* texCoords = nullptr;  // two floats a point, or none
    int texCoordStride = 0;
    int count = 0;
};

// Appends the triangles of `lines` to `positions` (x, y, z, w in clip space) and, when the input has them, to
// `texCoords` (s, t), after clearing both; returns the number of corners (a multiple of 6).
int ofExpandWideLines(const ofWideLineInput& lines, const ofMatrix4& transform, float viewportWidth,
                      float viewportHeight, float widthPixels, std::vector<float>& positions,
                      std::vector<float>& texCoords);
