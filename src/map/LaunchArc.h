// LaunchArc: the path of a flight between two stage positions, computed once when a launch loads.
//
// All values are stage units (y down) as 32-bit floats. The peak lies `peakOffsetY` above and `peakOffsetX`
// to the right of the midpoint of start and end. A single arc is a quadratic Bezier curve through the peak,
// sampled at 41 points; a looped path is three cubic Bezier segments that swerve around the peak, 121 points.
// Each point carries its distance along the path from the first point (plane distance, z ignored).
#pragma once

#include <vector>

#include "toolkit/utils/ofVec.h"

struct LaunchArc {
    std::vector<ofVec3f> vertices;   // z is 0
    std::vector<ofVec2f> texCoords;  // (distance along the path, 0) per vertex
    float length = 0;                // distance of the last vertex
};

enum class ArcShape { single, looped };

// The peak of the arc: the midpoint of start and end moved by (peakOffsetX, -peakOffsetY).
ofVec3f launchArcPeak(const ofVec3f& start, const ofVec3f& end, int peakOffsetX, int peakOffsetY);

LaunchArc buildLaunchArc(const ofVec3f& start, const ofVec3f& end, int peakOffsetX, int peakOffsetY, ArcShape shape);
