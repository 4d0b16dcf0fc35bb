// NullGraphics: a graphics backend without GL for the fuzz targets.
//
// It stands in for the toolkit's renderer files (ofGraphics.cpp, ofShader.cpp) at link time: every call does
// what the real one does to the program's own state and then draws nothing, so content code runs its whole
// draw path with no context. It is also a checker: every point handed to a polyline is read (so the address
// sanitizer sees a bad pointer or count), viewports go through the real pixel arithmetic, and the transform
// stack is counted so an unbalanced push or pop aborts. Counters are reset with nullGraphicsReset.
#pragma once

#include <cstddef>

struct NullGraphicsCounters {
    int matrixDepth = 0;        // pushes minus pops; 0 between frames
    size_t polylines = 0;       // polylines of two or more points
    size_t points = 0;          // points read from those polylines
    size_t circles = 0;
    size_t viewports = 0;
};

const NullGraphicsCounters& nullGraphics();
void nullGraphicsReset();
