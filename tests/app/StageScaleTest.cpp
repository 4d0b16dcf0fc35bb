// The stage's scale: what --scale takes, the output's native scale, and the automatic choice from frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/PostProcessing.h"
#include "app/StageScale.h"

namespace {

TEST(StageScale, TakesAutoNativeOrANumberFromOneToFour) {
    using Kind = StageScaleRequest::Kind;
    EXPECT_EQ(parseStageScale("auto")->kind, Kind::Auto);
    EXPECT_EQ(parseStageScale("native")->kind, Kind::Native);
    for (const char* text : {"1", "1.5", "2", "4"}) {
        const auto scale = parseStageScale(text);
        ASSERT_TRUE(scale) << text;
        EXPECT_EQ(scale->kind, Kind::Fixed);
    }
    EXPECT_FLOAT_EQ(parseStageScale("1.5")->value, 1.5f);
    for (const char* text : {"", "0.5", "0", "4.5", "-2", "2x", "nan", "inf", "Auto", " 2", "1e0", "2,5"})
        EXPECT_FALSE(parseStageScale(text)) << '"' << text << '"';
}

TEST(StageScale, NativeIsTheOutputPicturesHeightOver720FromOneToFour) {
    struct Case {
        int w, h;
        float scale;
        StageSize size;
    };
    const Case cases[] = {
        {960, 720, 1, {960, 720}},       {1920, 1080, 1.5f, {1440, 1080}}, {1920, 1440, 2, {1920, 1440}},
        {3840, 2160, 3, {2880, 2160}},   {1280, 800, 800.0f / 720, {1067, 800}},
        {800, 600, 1, {960, 720}},       {1080, 2340, 1.125f, {1080, 810}},  // a phone held upright
        {7680, 4320, 4, {3840, 2880}},   {0, 0, 1, {960, 720}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(nativeStageScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(stageSizeAtScale(nativeStageScale(c.w, c.h)), c.size) << c.w << "x" << c.h;
    }
}

// Frames of `work` seconds each (intervals of at least a 60 Hz period), for `seconds`, into `chooser`, each asked
// its scale first as a lit frame in the middle of a scene; the scales it changed to.
std::vector<float> feed(AutoStageScale& chooser, double work, double seconds, double interval = 0) {
    std::vector<float> changes;
    const double step = interval > 0 ? interval : (work > 1.0 / 60 ? work : 1.0 / 60);
    for (double t = 0; t < seconds; t += step) {
        const float before = chooser.scale();
        chooser.scaleFor(StageMoment{});
        chooser.frameDone(work, step);
        if (chooser.scale() != before) changes.push_back(chooser.scale());
    }
    return changes;
}

TEST(StageScale, AutoStartsAtOneAndChoosesOnceFromTheFirstSecond) {
    struct Case {
        double workAtOne;  // seconds a frame takes at scale 1
        float native;
        float chosen;
    };
    const Case cases[] = {
        {0.002, 1.5f, 1.5f},   // a fast machine on a 1080p screen: the screen's own pixels
        {0.002, 3, 2.25f},     // ... on a 4K screen: as many as fit in 70 % of the period
        {0.004, 3, 1.5f},
        {0.012, 1.5f, 1},      // no room for more pixels: it stays at 1
        {0.055, 1.5f, 1},      // llvmpipe at 1080p: 17 frames a second at scale 1, never below
    };
    for (const Case& c : cases) {
        AutoStageScale chooser(c.native);
        EXPECT_EQ(chooser.scale(), 1) << "the first frames are drawn at 1";
        EXPECT_TRUE(chooser.measuring());
        const auto changes = feed(chooser, c.workAtOne, 1.5);
        EXPECT_EQ(chooser.scale(), c.chosen) << c.workAtOne << " s at native " << c.native;
        EXPECT_EQ(changes.size(), c.chosen == 1 ? 0u : 1u);
        EXPECT_FALSE(chooser.measuring());
        // Frames that keep to the period change nothing more, however long the run.
        EXPECT_TRUE(feed(chooser, c.workAtOne * c.chosen * c.chosen, 60).empty());
    }
    // A native scale of 1 has nothing to choose: no frame is timed.
    AutoStageScale small(1);
    EXPECT_FALSE(small.measuring());
}

TEST(StageScale, AFewSlowFramesDoNotDecideButFramesMissedForLongLowerItOnceNeverBelowOne) {
    // The median decides: a few stalls (loading, the system) among quick frames leave the choice alone.
    AutoStageScale chooser(2);
    for (int i = 0; i < 100; ++i) chooser.frameDone(i % 10 == 0 ? 0.2 : 0.002, 1.0 / 60);
    EXPECT_EQ(chooser.scale(), 2);
    // Now every other frame misses its period: after the watch, lowered once, and then left alone for good.
    std::vector<float> changes;
    for (int i = 0; i < 600; ++i) {
        const float before = chooser.scale();
        if (chooser.scaleFor(StageMoment{}) != before) changes.push_back(chooser.scale());
        chooser.frameDone(0, i % 2 ? 2.0 / 60 : 1.0 / 60);
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_LT(changes[0], 2);
    EXPECT_GE(changes[0], 1);
    EXPECT_TRUE(feed(chooser, 0.2, 30, 0.2).empty()) << "at most once more";

    // Missing from a scale that was chosen too high: lowered to what the frames show fits, at least 1.
    AutoStageScale tooHigh(3);
    while (!tooHigh.frameDone(0.001, 1.0 / 60)) {}
    ASSERT_EQ(tooHigh.scale(), 3);
    const auto lowered = feed(tooHigh, 0, 10, 0.1);
    ASSERT_EQ(lowered.size(), 1u);
    EXPECT_EQ(lowered[0], 1);
}

TEST(StageScale, ALoweringWaitsForADarkFrameOrACutAtMostFourSeconds) {
    const double step = 2.0 / 60;  // every frame missed
    struct Case {
        const char* what;
        double at;  // seconds after the decision of the frame that is the moment; negative: none
        StageMoment moment;
        double landsAt;
    };
    const Case cases[] = {
        {"faded to black", 1.0, {0, false}, 1.0},
        {"very dark", 0.5, {AutoStageScale::darkFade, false}, 0.5},
        {"a cut", 2.0, {1, true}, 2.0},
        {"a cut on the decision's own next frame", 0, {1, true}, 0},
        {"dimmed but not dark: the bound", 0.5, {0.3f, false}, AutoStageScale::maxWaitSeconds},
        {"a cut too late: the bound", 6.0, {1, true}, AutoStageScale::maxWaitSeconds},
        {"no moment at all: the bound", -1, {}, AutoStageScale::maxWaitSeconds},
    };
    for (const Case& c : cases) {
        AutoStageScale chooser(2);
        while (!chooser.frameDone(0.001, 1.0 / 60)) chooser.scaleFor(StageMoment{});
        ASSERT_EQ(chooser.scale(), 2) << c.what;
        // Dark frames and cuts while the frames are only watched change nothing: nothing is decided yet.
        int watched = 0;
        while (!chooser.lowering()) {
            ASSERT_EQ(chooser.scaleFor(StageMoment{0, true}), 2) << c.what;
            chooser.frameDone(0, step);
            ASSERT_LT(++watched, 1000) << c.what;
        }
        const int momentFrame = c.at < 0 ? -1 : static_cast<int>(std::lround(c.at / step));
        int landed = -1;
        for (int frame = 0; frame < 600 && landed < 0; ++frame) {
            if (chooser.scaleFor(frame == momentFrame ? c.moment : StageMoment{}) != 2) landed = frame;
            chooser.frameDone(0, step);
        }
        ASSERT_GE(landed, 0) << c.what;
        EXPECT_NEAR(landed * step, c.landsAt, step * 1.01) << c.what;
        if (c.landsAt < AutoStageScale::maxWaitSeconds) EXPECT_EQ(landed, momentFrame) << c.what;
        EXPECT_LT(chooser.scale(), 2) << c.what;
        EXPECT_GE(chooser.scale(), 1) << c.what;
        EXPECT_FALSE(chooser.lowering()) << c.what;
        EXPECT_TRUE(feed(chooser, 0.2, 30, 0.2).empty()) << c.what << ": at most once more";
    }
}

}  // namespace
