/*
 * Builds a launch's arc as a list of points and measures it. buildLaunchArc places the peak,
 * samplePath samples one quadratic curve or three joined cubic ones around it, and a final pass
 * flattens the points to z 0 and stores each one's distance from the start.
 */
#include "map/LaunchArc.h"

#include <cmath>

namespace {

constexpr int singleArcSteps = 40;     // 41 samples, both ends included
constexpr int loopSegmentSamples = 40; // samples per cubic segment, its start point repeated

// The curve is pulled towards c without reaching it: at t = 0.5 it is a quarter p0, half c and a
// quarter p1, so a peak 200 above the middle lifts the arc by 100.
ofVec3f quadraticBezier(const ofVec3f& p0, const ofVec3f& c, const ofVec3f& p1, float t) {
    float u = 1 - t;
    return p0 * (u * u) + c * (2 * t * u) + p1 * (t * t);
}

ofVec3f cubicBezier(const ofVec3f& p0, const ofVec3f& c1, const ofVec3f& c2, const ofVec3f& p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Appends one cubic segment from the path's last point; its first sample repeats that point.
void appendCubic(std::vector<ofVec3f>& points, const ofVec3f& c1, const ofVec3f& c2, const ofVec3f& p3) {
    // A copy, because push_back may move the vector's storage and leave a reference dangling.
    const ofVec3f p0 = points.back();
    for (int i = 0; i < loopSegmentSamples; ++i) {
        // Dividing by 39 gives the last sample t = 1, so the segment ends on p3 and the next one
        // continues from there.
        float t = static_cast<float>(i) / static_cast<float>(loopSegmentSamples - 1);
        points.push_back(cubicBezier(p0, c1, c2, p3, t));
    }
}

std::vector<ofVec3f> samplePath(const ofVec3f& start, const ofVec3f& end, const ofVec3f& peak, ArcShape shape) {
    std::vector<ofVec3f> points;
    if (shape == ArcShape::single) {
        points.reserve(singleArcSteps + 1);
        for (int i = 0; i <= singleArcSteps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(singleArcSteps);
            points.push_back(quadraticBezier(start, peak, end, t));
        }
        return points;
    }
    points.reserve(1 + 3 * loopSegmentSamples);
    points.push_back(start);
    appendCubic(points, start + ofVec3f{-100, 0, 0}, peak + ofVec3f{75, 0, 0}, peak);
    // Leaves the peak and ends 70 further along y, with control points on opposite sides in x.
    appendCubic(points, peak + ofVec3f{-75, 0, 0}, peak + ofVec3f{75, 0, 0}, peak + ofVec3f{0, 70, 0});
    appendCubic(points, peak + ofVec3f{0, -50, 0}, end + ofVec3f{60, 0, 0}, end);
    return points;
}

}  // namespace

ofVec3f launchArcPeak(const ofVec3f& start, const ofVec3f& end, int peakOffsetX, int peakOffsetY) {
    ofVec3f middle = start + (end - start) * 0.5f;
    // Ends at (0, 400) and (600, 400) with offsets 0 and 200 put the peak at (300, 200).
    return {middle.x + static_cast<float>(peakOffsetX), middle.y - static_cast<float>(peakOffsetY), middle.z};
}

LaunchArc buildLaunchArc(const ofVec3f& start, const ofVec3f& end, int peakOffsetX, int peakOffsetY, ArcShape shape) {
    std::vector<ofVec3f> points = samplePath(start, end, launchArcPeak(start, end, peakOffsetX, peakOffsetY), shape);
    LaunchArc arc;
    arc.vertices.reserve(points.size());
    arc.texCoords.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            float dx = points[i].x - points[i - 1].x;
            float dy = points[i].y - points[i - 1].y;
            // Repeated points where segments join add 0, so they do not distort the length. z is
            // left out here as it is in the stored vertices.
            arc.length += std::sqrt(dx * dx + dy * dy);
        }
        arc.vertices.push_back({points[i].x, points[i].y, 0});
        arc.texCoords.push_back({arc.length, 0});
    }
    return arc;
}
