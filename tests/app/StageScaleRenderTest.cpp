// The stage drawn at more pixels than 960 by 720: the chain's buffers, the strokes' weight and the glow's radius in
// stage units, a pass-through chain still passing through, and the line that tells the size.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/AppRunSupport.h"

namespace {



// The first frame of cross.xml (a red "H" and a blue "V" around stage (120, 120)) at `scale` in a window of the
// stage's size, drawn with `shaders` (the production's own when `production`).
struct ScaledRun {
    explicit ScaledRun(float scale, const PassShaders& shaders = {}, bool production = false)
        : data("cross.xml", shaders, production) {
        app.stageScaleRequest = {StageScaleRequest::Kind::Fixed, scale};
        const StageSize size = stageSizeAtScale(scale);
        run = runTestApp(app, size.width, size.height, 1);
    }
    const Picture& picture() const { return run.frames.at(0); }
    AppDataFolder data;
    LogCapture log;
    testApp app;
    AppRun run;
};

// The picture's red channel at stage point (x, y) + 0.5: the mean of the pixels that stage pixel covers.
double stageRed(const Picture& picture, int scale, int x, int y) {
    double sum = 0;
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) sum += picture.at(x * scale + dx, y * scale + dy).r;
    return sum / (scale * scale);
}

TEST(StageScaleRender, APassThroughChainShowsTheCleanSceneAtTheStagesOwnPixels) {
    ScaledRun twice(2);
    ASSERT_EQ(twice.run.framesDrawn, 1);
    for (int i : {0, 4}) {
        EXPECT_EQ(twice.app.frameBuffers[i].getWidth(), 1920) << i;
        EXPECT_EQ(twice.app.frameBuffers[i].getHeight(), 1440) << i;
    }
    // The glow's buffers keep the stage's 960 by 720.
    for (int i : {1, 2, 3}) EXPECT_EQ(twice.app.frameBuffers[i].getHeight(), 720) << i;
    EXPECT_EQ(twice.app.frameBuffers[0].getNumSamples(), 4);

    const TexturePixels scene = readTexture(twice.app.frameBuffers[0].getTextureReference());
    const Picture& shown = twice.picture();
    int differing = 0, lit = 0;
    for (int y = 0; y < 1440; ++y)
        for (int x = 0; x < 1920; ++x) {
            const unsigned char* p = scene.at(x, y);
            differing += shown.at(x, y) != (Rgb{p[0], p[1], p[2]});
            lit += p[0] + p[1] + p[2] > 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 200) << "the strokes were drawn";
}

TEST(StageScaleRender, AStrokeIsOneStageUnitWideScalePixelsAcrossWithTheSameLight) {
    // Down the column through the H's bar at stage x = 110: the light across the stroke, and how wide it is.
    ScaledRun once(1), twice(2), thrice(3);
    struct Across {
        double light = 0;
        int pixels = 0;
    };
    auto across = [](const Picture& picture, int scale) {
        Across a;
        for (int y = 110 * scale; y < 130 * scale; ++y) {
            const int red = picture.at(110 * scale + scale / 2, y).r;
            a.light += red;
            a.pixels += red > 100;
        }
        return a;
    };
    const Across one = across(once.picture(), 1), two = across(twice.picture(), 2), three = across(thrice.picture(), 3);
    ASSERT_GT(one.light, 150);
    EXPECT_NEAR(two.light / one.light, 2, 0.25);
    EXPECT_NEAR(three.light / one.light, 3, 0.35);
    EXPECT_LE(one.pixels, 2);
    EXPECT_GE(two.pixels, 2);
    EXPECT_LE(two.pixels, 3);
    EXPECT_GE(three.pixels, 3);
    EXPECT_LE(three.pixels, 4);
}

TEST(StageScaleRender, TheGlowKeepsItsRadiusAndTheGroundItsGrainInStageUnits) {
    // The production's passes: boxed back to stage pixels, the picture at scale 2 is the one at scale 1, the glow
    // beside the stroke as strong at the same stage distance, the grain of the ground the same.
    ScaledRun once(1, {}, true), twice(2, {}, true);
    double worst = 0, glowAtOne = 0;
    for (int y = 123; y <= 140; ++y) {
        const double one = stageRed(once.picture(), 1, 110, y);
        worst = std::max(worst, std::fabs(stageRed(twice.picture(), 2, 110, y) - one));
        if (y == 126) glowAtOne = one;
    }
    const double ground = stageRed(once.picture(), 1, 600, 500);
    EXPECT_GT(glowAtOne, ground + 20) << "the glow shows six units from the stroke";
    EXPECT_LE(worst, 8) << "the glow's profile beside the stroke";
    int groundDiffering = 0;
    for (int x = 500; x < 700; ++x)
        groundDiffering += std::fabs(stageRed(twice.picture(), 2, x, 500) - stageRed(once.picture(), 1, x, 500)) > 1;
    EXPECT_EQ(groundDiffering, 0) << "the grain, stage pixel for stage pixel";
}

TEST(StageScaleRender, NativeDrawsTheWindowsOwnPictureAndSaysItsSizeOnce) {
    AppDataFolder data("cross.xml", PassShaders{.combine = "fill_red.frag"});
    LogCapture log;
    testApp app;
    app.stageScaleRequest.kind = StageScaleRequest::Kind::Native;
    AppRun run = runTestApp(app, 1920, 1080, 3);
    ASSERT_EQ(run.framesDrawn, 3);
    EXPECT_EQ(app.getStageSize(), (StageSize{1440, 1080}));
    EXPECT_EQ(log.count("OF_LOG_WARNING: Rendering the stage at 1440x1080"), 1);
    EXPECT_EQ(log.count("Rendering the stage at"), 1);
    // Drawn one to one between the bars: the picture's edge columns are red, the bars' grey.
    const Picture& frame = run.frames[2];
    EXPECT_EQ(frame.at(240, 540), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.at(1679, 540), (Rgb{255, 0, 0}));
    EXPECT_EQ(frame.at(239, 540), (Rgb{25, 25, 25}));
    EXPECT_EQ(frame.at(1680, 540), (Rgb{25, 25, 25}));

    // Scale 1 in the same window: the 960 by 720 stage enlarged, as it always was.
    AppDataFolder again("cross.xml");
    LogCapture logAgain;
    testApp pinned;
    pinned.stageScaleRequest = {StageScaleRequest::Kind::Fixed, 1};
    runTestApp(pinned, 1920, 1080, 1);
    EXPECT_EQ(pinned.frameBuffers[0].getWidth(), 960);
    EXPECT_EQ(logAgain.count("OF_LOG_WARNING: Rendering the stage at 960x720"), 1);
}

// The frames' cost as the automatic scale sees it: frames that keep to 60 Hz at 960 by 720, every one missed
// (two periods apart) once the stage has more pixels: a machine that cannot hold the sharper picture.
struct StrugglingMachine {
    explicit StrugglingMachine(const testApp& app) : app(app) {}
    std::chrono::steady_clock::time_point operator()() {
        // Called at each frame's start, then when its drawing is done.
        starting = !starting;
        if (starting) now += app.getStageSize().height > 720 ? periods(2) : periods(1);
        return starting ? now : now + std::chrono::milliseconds(1);
    }
    static std::chrono::steady_clock::duration periods(int n) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(n / 60.0));
    }
    const testApp& app;
    std::chrono::steady_clock::time_point now{};
    bool starting = false;
};

TEST(StageScaleRender, AutoLowersTheScaleOnTheFirstFrameAfterACutOrAfterTheLongestWait) {
    // A 1067x800 window: native 800 / 720, chosen after the first second, then lowered back to 960 by 720.
    struct Case {
        const char* config;
        int maxFrames;
    };
    for (const Case& c : {Case{"cut.xml", 200}, Case{"cross.xml", 260}}) {
        AppDataFolder data(c.config);
        LogCapture log;
        testApp app;
        app.frameClock = StrugglingMachine(app);
        AppRun run = runTestApp(app, 1067, 800, c.maxFrames, false);
        ASSERT_EQ(run.framesDrawn, c.maxFrames) << c.config;
        int lifted = -1, lowered = -1;
        for (int frame = 0; frame < run.framesDrawn; ++frame) {
            const bool sharp = run.stageSizes[frame].height == 800;
            if (sharp && lifted < 0) lifted = frame;
            if (!sharp && lifted >= 0 && lowered < 0) lowered = frame;
        }
        ASSERT_GE(lifted, 0) << c.config << ": the first second chose the window's own pixels";
        EXPECT_LT(lifted, 80) << c.config;
        ASSERT_GT(lowered, lifted) << c.config << ": the missed frames lowered it";
        EXPECT_EQ(run.stageSizes.back(), (StageSize{960, 720})) << c.config << ": once, for good";
        EXPECT_EQ(log.count("Rendering the stage at 1067x800"), 1) << c.config;
        EXPECT_EQ(log.count("Rendering the stage at 960x720"), 2) << c.config;
        if (std::string(c.config) == "cut.xml") {
            // Frame 180 is the first at script time 3 s, the second scene's first.
            EXPECT_EQ(lowered, 180);
        } else {
            // No cut and no dark frame: after the watch (settling frames, then 2 s of frames two periods apart),
            // the longest wait of 4 s.
            const int watch = AutoStageScale::settlingFrames + static_cast<int>(AutoStageScale::watchSeconds * 30);
            const int wait = static_cast<int>(AutoStageScale::maxWaitSeconds * 30);
            EXPECT_NEAR(lowered, lifted + watch + wait, 3);
        }
    }
}

}  // namespace
