#include <gtest/gtest.h>

#include <cmath>

#include "map/LaunchArc.h"

namespace {

void expectPoint(const ofVec3f& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
    EXPECT_EQ(actual.z, 0.0f);
}

// The length of the sampled arc computed independently, in double precision.
double polylineLength(const std::vector<ofVec3f>& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(double(points[i].x) - points[i - 1].x, double(points[i].y) - points[i - 1].y);
    return length;
}

TEST(LaunchArc, SingleArcThroughThePeak) {
    LaunchArc arc = buildLaunchArc({100, 500, 0}, {500, 500, 0}, 0, 200, ArcShape::single);
    ASSERT_EQ(arc.vertices.size(), 41u);
    ASSERT_EQ(arc.texCoords.size(), 41u);
    expectPoint(arc.vertices[0], 100, 500);
    expectPoint(arc.vertices[20], 300, 400);  // halfway between the midpoint and the peak
    expectPoint(arc.vertices[40], 500, 500);
    EXPECT_NEAR(arc.length, 459.09f, 0.01f);
    EXPECT_NEAR(arc.length, polylineLength(arc.vertices), 1e-3);
}

TEST(LaunchArc, DistancesGrowAlongTheArcFromZero) {
    LaunchArc arc = buildLaunchArc({100, 500, 0}, {500, 500, 0}, 0, 200, ArcShape::single);
    EXPECT_EQ(arc.texCoords[0].x, 0.0f);
    for (size_t i = 1; i < arc.texCoords.size(); ++i) {
        EXPECT_GT(arc.texCoords[i].x, arc.texCoords[i - 1].x);
        EXPECT_EQ(arc.texCoords[i].y, 0.0f);
    }
    EXPECT_EQ(arc.texCoords.back().x, arc.length);
    // Symmetric arc: the middle vertex is half way along.
    EXPECT_NEAR(arc.texCoords[20].x, arc.length / 2, 1e-3f);
}

TEST(LaunchArc, LoopedPathSwervesAroundThePeak) {
    LaunchArc arc = buildLaunchArc({100, 500, 0}, {500, 500, 0}, 0, 200, ArcShape::looped);
    ASSERT_EQ(arc.vertices.size(), 121u);
    expectPoint(arc.vertices[0], 100, 500);
    expectPoint(arc.vertices[1], 100, 500);    // each segment's first sample repeats its start
    expectPoint(arc.vertices[40], 300, 300);   // end of the first segment: the peak
    expectPoint(arc.vertices[80], 300, 370);   // end of the loop below the peak
    expectPoint(arc.vertices[120], 500, 500);
    EXPECT_EQ(arc.texCoords[1].x, 0.0f);       // repeated points add no length
    EXPECT_EQ(arc.texCoords[41].x, arc.texCoords[40].x);
    EXPECT_NEAR(arc.length, polylineLength(arc.vertices), 1e-2);
}

TEST(LaunchArc, BothEndsAtTheOriginRiseAndFallBack) {
    LaunchArc arc = buildLaunchArc({}, {}, 0, 200, ArcShape::single);
    EXPECT_NEAR(arc.length, 200.0f, 1e-3f);
    expectPoint(arc.vertices[20], 0, -100);
}

TEST(LaunchArc, PeakOffsets) {
    ofVec3f peak = launchArcPeak({100, 500, 0}, {500, 300, 0}, 30, -40);
    EXPECT_EQ(peak, (ofVec3f{330, 440, 0}));
}

}  // namespace
