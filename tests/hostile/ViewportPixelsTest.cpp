// The viewport a camera asks for becomes whole GL pixels without any out-of-range conversion: content can give a
// camera any zoom and any centre.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "toolkit/gl/ofViewportPixels.h"

namespace {

struct Truncation {
    float value;
    int expected;
};

TEST(ViewportPixels, TruncatesTowardZeroAndSaturatesAtTheIntRange) {
    const Truncation cases[] = {
        {0.0f, 0},           {0.99f, 0},          {-0.99f, 0},        {1919.7f, 1919},
        {-480.5f, -480},     {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT_MAX}, {1e30f, INT_MAX},  {INFINITY, INT_MAX},
        {-2147483648.0f, INT_MIN}, {-1e30f, INT_MIN}, {-INFINITY, INT_MIN}, {NAN, 0},
    };
    for (const Truncation& c : cases) EXPECT_EQ(ofTruncateToInt(c.value), c.expected) << c.value;
}

TEST(ViewportPixels, MeasuresYFromTheTopEdgeOfTheTarget) {
    const ofPixelRect full = ofViewportPixels(0, 0, 960, 720, 720);
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    EXPECT_EQ(full.w, 960);
    EXPECT_EQ(full.h, 720);
    // A camera of zoom 2 on (240, 180): the corner lies at (0, 0) of the buffer, the size is doubled.
    const ofPixelRect zoomed = ofViewportPixels(0, -720, 1920, 1440, 720);
    EXPECT_EQ(zoomed.y, 0);
    EXPECT_EQ(zoomed.w, 1920);
    EXPECT_EQ(zoomed.h, 1440);
}

TEST(ViewportPixels, AHugeZoomGivesSaturatedValues) {
    const float zoom = 1e30f;
    const ofPixelRect view = ofViewportPixels(-zoom * 480, -zoom * 360, zoom * 960, zoom * 720, 720);
    EXPECT_EQ(view.x, INT_MIN);
    EXPECT_EQ(view.w, INT_MAX);
    EXPECT_EQ(view.h, INT_MAX);
    const ofPixelRect notANumber = ofViewportPixels(NAN, NAN, NAN, NAN, 720);
    EXPECT_EQ(notANumber.x, 0);
    EXPECT_EQ(notANumber.y, 0);
    EXPECT_EQ(notANumber.w, 0);
    EXPECT_EQ(notANumber.h, 0);
}

}  // namespace
