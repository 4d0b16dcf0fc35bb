// testApp through the offscreen window: the scene pass, the chain's inputs, the letterboxed output, the
// clock and the end of the run, on tiny scripts with test shaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "toolkit/utils/ofRandom.h"

namespace {

// testApp that remembers the script time of every draw.
struct ObservedApp : testApp {
    std::vector<float> drawTimes;
    int moveClockInSetupTo = -1;
    void setup() override {
        testApp::setup();
        if (moveClockInSetupTo >= 0) ofSoundSetManualPositionMS(moveClockInSetupTo);
    }
    void draw() override {
        drawTimes.push_back(scriptTime);
        testApp::draw();
    }
};

Rgb rgbaToRgb(const unsigned char* p) { return {p[0], p[1], p[2]}; }

TEST(AppRender, ScenePassAddsLightOnTransparentBlack) {
    AppDataFolder data("cross.xml");
    LogCapture log;
    testApp app;
    AppRun run = runTestApp(app, 960, 720, 1);
    ASSERT_EQ(run.framesDrawn, 1);

    TexturePixels scene = readTexture(app.frameBuffers[0].getTextureReference());
    const unsigned char* empty = scene.at(50, 50);
    EXPECT_EQ(empty[0] + empty[1] + empty[2] + empty[3], 0) << "untouched pixels stay transparent black";
    EXPECT_EQ(rgbaToRgb(scene.at(110, 120)), (Rgb{200, 0, 0}));  // red stroke only
    EXPECT_EQ(rgbaToRgb(scene.at(120, 110)), (Rgb{0, 0, 200}));  // blue stroke only
    EXPECT_EQ(rgbaToRgb(scene.at(120, 120)), (Rgb{200, 0, 200}));  // both: the light adds up
    EXPECT_EQ(scene.at(120, 120)[3], 255);

    // Passed through unchanged, the stage shows in the window with stage y downward.
    const Picture& window = run.frames[0];
    EXPECT_EQ(window.at(110, 120), (Rgb{200, 0, 0}));
    EXPECT_EQ(window.at(120, 120), (Rgb{200, 0, 200}));
    EXPECT_EQ(window.at(110, 600), (Rgb{0, 0, 0}));
}

TEST(AppRender, CombineGetsTheFrameEffectsAndTheSettings) {
    struct Case {
        const char* config;
        double flash, fade, noiseBrightness;
    };
    for (const Case& c : {Case{"plain.xml", 0, 1, 0.1}, Case{"fade.xml", 0, 0.5, 0.25}}) {
        AppDataFolder data(c.config, PassShaders{.combine = "combine_uniforms.frag"});
        LogCapture log;
        testApp app;
        AppRun run = runTestApp(app, 960, 720, 2);
        ASSERT_EQ(run.framesDrawn, 2) << c.config;
        for (const Picture& frame : run.frames) {
            Rgb centre = frame.at(480, 360);
            EXPECT_NEAR(centre.r, c.flash * 255, 1) << c.config;
            EXPECT_NEAR(centre.g, c.fade * 255, 1) << c.config;
            EXPECT_NEAR(centre.b, c.noiseBrightness * 255, 1) << c.config;
        }
    }
}

TEST(AppRender, CombineReadsTheCleanSceneNotTheNoisyCopy) {
    // The noise pass paints buffer 1 red; the combine's red comes from "cleanSource", green from
    // "blurredSource", blue from "noise".
    AppDataFolder data("cross.xml", PassShaders{.noise = "fill_red.frag", .combine = "combine_wiring.frag"});
    LogCapture log;
    testApp app;
    AppRun run = runTestApp(app, 960, 720, 1);
    ASSERT_EQ(run.framesDrawn, 1);
    TexturePixels noise = readTexture(app.noiseImage.getTextureReference());
    TexturePixels scene = readTexture(app.frameBuffers[0].getTextureReference());
    for (auto [x, y] : {std::pair{50, 50}, {110, 120}, {300, 700}, {700, 30}}) {
        Rgb pixel = run.frames[0].at(x, y);
        EXPECT_EQ(pixel.r, scene.at(x, y)[0]) << x << "," << y;
        EXPECT_EQ(pixel.g, 0) << x << "," << y;
        EXPECT_EQ(pixel.b, noise.at(x % 256, y % 256)[2]) << x << "," << y;
    }
    EXPECT_EQ(run.frames[0].at(110, 120).r, 200);  // a stroke of the clean scene
}

// Expected window colour at column x / row y for a picture of solid red inside `rect`: GL covers the
// pixels whose centres lie inside the rectangle.
bool insidePicture(float position, float start, float size) { return start <= position + 0.5f && position + 0.5f < start + size; }

TEST(AppRender, OutputIsLetterboxedAtFourThreeInsideTheBorderGrey) {
    struct Case {
        const char* config;
        int w, h;
        int grey;
    };
    const Case cases[] = {{"plain.xml", 960, 720, 25}, {"plain.xml", 1920, 1080, 25}, {"plain.xml", 1280, 1024, 25},
                          {"plain.xml", 1280, 800, 25}, {"black_border.xml", 1920, 1080, 0}};
    for (const Case& c : cases) {
        AppDataFolder data(c.config, PassShaders{.combine = "fill_red.frag"});
        LogCapture log;
        testApp app;
        AppRun run = runTestApp(app, c.w, c.h, 2);
        ASSERT_EQ(run.framesDrawn, 2);
        // The second frame: from then on the window is cleared to the border grey.
        const Picture& frame = run.frames[1];
        const OutputRect rect = letterboxRect(c.w, c.h);
        const Rgb red{255, 0, 0}, border{c.grey, c.grey, c.grey};
        int mismatches = 0;
        for (int x = 0; x < c.w; ++x) {
            const int y = c.h / 2;
            mismatches += frame.at(x, y) != (insidePicture(x, rect.x, rect.w) ? red : border);
        }
        for (int y = 0; y < c.h; ++y) {
            const int x = c.w / 2;
            mismatches += frame.at(x, y) != (insidePicture(y, rect.y, rect.h) ? red : border);
        }
        EXPECT_EQ(mismatches, 0) << c.config << " " << c.w << "x" << c.h;
    }
}

TEST(AppRender, LetterboxPositionsOfTheWindowSizes) {
    // The picture's first and last columns or rows, and the bars beside them, at the sizes that matter.
    AppDataFolder data("plain.xml", PassShaders{.combine = "fill_red.frag"});
    LogCapture log;
    struct Case {
        int w, h;
        int firstX, lastX, firstY, lastY;
    };
    for (const Case& c : {Case{1920, 1080, 240, 1679, 0, 1079}, Case{1280, 1024, 0, 1279, 32, 991},
                          Case{1280, 800, 107, 1172, 0, 799}}) {
        testApp app;
        AppRun run = runTestApp(app, c.w, c.h, 2);
        const Picture& frame = run.frames.at(1);
        const Rgb red{255, 0, 0}, grey{25, 25, 25};
        const int midX = c.w / 2, midY = c.h / 2;
        EXPECT_EQ(frame.at(c.firstX, midY), red) << c.w << "x" << c.h;
        EXPECT_EQ(frame.at(c.lastX, midY), red) << c.w << "x" << c.h;
        EXPECT_EQ(frame.at(midX, c.firstY), red) << c.w << "x" << c.h;
        EXPECT_EQ(frame.at(midX, c.lastY), red) << c.w << "x" << c.h;
        if (c.firstX > 0) {
            EXPECT_EQ(frame.at(c.firstX - 1, midY), grey) << c.w << "x" << c.h;
        }
        if (c.lastX < c.w - 1) {
            EXPECT_EQ(frame.at(c.lastX + 1, midY), grey) << c.w << "x" << c.h;
        }
        if (c.firstY > 0) {
            EXPECT_EQ(frame.at(midX, c.firstY - 1), grey) << c.w << "x" << c.h;
        }
        if (c.lastY < c.h - 1) {
            EXPECT_EQ(frame.at(midX, c.lastY + 1), grey) << c.w << "x" << c.h;
        }
    }
}

TEST(AppRender, MissingShaderFileIsLoggedAndTheRunGoesOn) {
    AppDataFolder data("plain.xml", PassShaders{.verticalBlur = ""});
    LogCapture log;
    testApp app;
    AppRun run = runTestApp(app, 320, 240, 3);
    EXPECT_EQ(log.count("OF: OF_LOG_ERROR: Could not load shader of type GL_FRAGMENT_SHADER from file "
                        "shaders/post_vertical_blur.frag"),
              1);
    EXPECT_FALSE(app.content->verticalBlurShader.isLoaded());
    EXPECT_TRUE(app.content->horizontalBlurShader.isLoaded());
    EXPECT_EQ(run.framesDrawn, 3);
    EXPECT_EQ(run.status, 0);
    // The pass without a program draws its bare quadrilateral in the current colour: the white the output
    // step left from the frame before.
    TexturePixels blurred = readTexture(app.frameBuffers[2].getTextureReference());
    for (auto [x, y] : {std::pair{0, 0}, {480, 360}, {959, 719}})
        EXPECT_EQ(rgbaToRgb(blurred.at(x, y)), (Rgb{255, 255, 255})) << x << "," << y;
}

TEST(AppRender, ScriptThatDoesNotRunAtTimeZeroEndsAtTheFirstUpdateWithoutDrawing) {
    for (const char* config : {"no_scenes.xml", "late_start.xml"}) {
        AppDataFolder data(config);
        LogCapture log;
        ObservedApp app;
        AppRun run = runTestApp(app, 320, 240, 5);
        EXPECT_EQ(run.status, 0) << config;
        EXPECT_EQ(run.framesDrawn, 0) << config;
        EXPECT_TRUE(app.drawTimes.empty()) << config;
        EXPECT_EQ(log.count("OF: OF_LOG_VERBOSE: OF app is being terminated!"), 1) << config;
    }
}

TEST(AppRender, ClockStartsAtZeroThenFollowsTheMusicInWholeMilliseconds) {
    AppDataFolder data("short.xml");
    LogCapture log;
    ObservedApp app;
    app.moveClockInSetupTo = 777;  // the first update starts the music and does not read it
    AppRun run = runTestApp(app, 320, 240, 100);
    // Frames at 0, 16, 33, 50, 66 and 83 ms; the update at 100 ms finds the 0.1 s scene over.
    const std::vector<float> expected = {0, 16 / 1000.0f, 33 / 1000.0f, 50 / 1000.0f, 66 / 1000.0f, 83 / 1000.0f};
    EXPECT_EQ(app.drawTimes, expected);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(scriptTime, 0.1f);
    EXPECT_EQ(log.count("OF app is being terminated!"), 1);
}

TEST(AppRender, SetupLoadsInOrderAndBuildsTheChain) {
    AppDataFolder data("plain.xml");
    LogCapture log;
    testApp app;
    runTestApp(app, 320, 240, 1);
    const auto& lines = log.lines();
    auto position = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) - lines.begin();
    };
    EXPECT_LT(position("OF_LOG_WARNING: Loading shaders.."), position("OF_LOG_WARNING: Loading settings.."));
    EXPECT_LT(position("Loading settings.."), position("Could not load sound file"));
    EXPECT_LT(position("Could not load sound file"), static_cast<long>(lines.size()));
    EXPECT_EQ(ofGetLogLevel(), OF_LOG_VERBOSE);

    EXPECT_EQ(app.shownBuffer, 4);
    for (int i = 0; i < frameBufferCount; ++i) {
        EXPECT_EQ(app.frameBuffers[i].getWidth(), 960);
        EXPECT_EQ(app.frameBuffers[i].getHeight(), 720);
        EXPECT_EQ(app.frameBuffers[i].getNumSamples(), i == 0 ? 4 : 0);
    }
    EXPECT_EQ(app.noiseImage.getWidth(), 256);
    EXPECT_EQ(app.noiseImage.getHeight(), 256);
}

TEST(AppRender, NoiseTextureHoldsTheFirstDrawsAfterSeeding) {
    AppDataFolder data("plain.xml");
    LogCapture log;
    testApp app;
    runTestApp(app, 320, 240, 1);
    const int afterSetup = ofRandomRaw();  // nothing drew in the frame: this is the draw after the noise

    ofSeedRandom(12345);
    TexturePixels noise = readTexture(app.noiseImage.getTextureReference());
    int mismatches = 0;
    for (int i = 0; i < 256 * 256; ++i)
        for (int channel = 0; channel < 3; ++channel) mismatches += noise.rgba[i * 4 + channel] != ofRandomRaw() / 128;
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(afterSetup, ofRandomRaw());
}

TEST(AppRender, TwoRunsGiveIdenticalFrames) {
    AppDataFolder data("shaking.xml", {}, true);
    LogCapture log;
    testApp first, second;
    AppRun a = runTestApp(first, 480, 360, 4);
    AppRun b = runTestApp(second, 480, 360, 4);
    ASSERT_EQ(a.frames.size(), 4u);
    ASSERT_EQ(b.frames.size(), 4u);
    for (size_t i = 0; i < a.frames.size(); ++i) EXPECT_TRUE(a.frames[i].rgb == b.frames[i].rgb) << "frame " << i;
    // The camera shakes: consecutive frames differ, so the comparison above has something to compare.
    EXPECT_FALSE(a.frames[1].rgb == a.frames[2].rgb);
}

}  // namespace
