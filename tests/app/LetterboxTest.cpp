// The output step's 4:3 arithmetic in 32-bit floats.
#include <gtest/gtest.h>

#include <cmath>

#include "app/PostProcessing.h"

namespace {

// The comparisons are exact on purpose: a rounding error in the float ratio must not leave even a
// sliver of a bar.
TEST(Letterbox, FourThreeWindowsAreFilled) {
    for (auto [w, h] : {std::pair{960, 720}, {800, 600}, {1024, 768}, {1600, 1200}}) {
        OutputRect rect = letterboxRect(w, h);
        EXPECT_EQ(rect.x, 0) << w << "x" << h;
        EXPECT_EQ(rect.y, 0) << w << "x" << h;
        EXPECT_EQ(rect.w, w) << w << "x" << h;
        EXPECT_EQ(rect.h, h) << w << "x" << h;
    }
}

TEST(Letterbox, WiderWindowsGetBarsLeftAndRightNarrowerOnesTopAndBottom) {
    struct Case {
        int w, h;
        OutputRect expected;
    };
    // At 1920x1080 the height decides: 1080 x 4 / 3 = 1440, and half of the remaining 480 is the
    // bar of 240. At 1280x1024 the width decides: 1280 x 3 / 4 = 960, which leaves 64, or 32 above
    // and below.
    for (const Case& c : {Case{1920, 1080, {240, 0, 1440, 1080}}, Case{1280, 1024, {0, 32, 1280, 960}},
                          Case{1280, 720, {160, 0, 960, 720}}, Case{960, 960, {0, 120, 960, 720}}}) {
        OutputRect rect = letterboxRect(c.w, c.h);
        EXPECT_EQ(rect.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(rect.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(rect.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(rect.h, c.expected.h) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, FractionalWidthIsKeptAsAFloat) {
    OutputRect rect = letterboxRect(1280, 800);
    EXPECT_EQ(rect.h, 800);
    EXPECT_EQ(rect.y, 0);
    // 800 × 1.33333337 in floats: neither the width nor the position is a whole number of pixels.
    EXPECT_NE(rect.w, std::floor(rect.w));
    // The bar is (1280 - 1066.6667) / 2 = 106.6667; rounding it to whole pixels would shift the
    // picture.
    EXPECT_NE(rect.x, std::floor(rect.x));
    EXPECT_NEAR(rect.w, 1066.6667, 1e-3);
    EXPECT_NEAR(rect.x, 106.6667, 1e-3);
    EXPECT_FLOAT_EQ(2 * rect.x + rect.w, 1280);
}

TEST(Letterbox, ZeroHeightTakesTheWideBranchWithoutCrashing) {
    OutputRect rect = letterboxRect(640, 0);
    EXPECT_EQ(rect.w, 0);
    EXPECT_EQ(rect.h, 0);
    // The picture has no width left, so its position is the middle of the window, 640 / 2.
    EXPECT_EQ(rect.x, 320);
}

}  // namespace
