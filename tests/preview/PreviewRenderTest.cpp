// The preview's pictures through the offscreen window: after seeks back and forth the picture is the production's
// at the same time, and the overlay is drawn after the chain, sharp, in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "preview/PreviewApp.h"
#include "preview/PreviewShowFolder.h"
#include "support/OffscreenTestSupport.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/sound/ofSoundPlayer.h"

namespace {
constexpr int windowWidth = 480;
constexpr int windowHeight = 360;

int gridMS(int frame) { return frame * 1000 / 60; }

// Runs `app` offscreen for `frames` frames on the manual music clock at 60 frames per second. Before the update
// of frame k > 0, `beforeFrame(k)` may steer the app; after drawing frame k, `wanted(k)` says whether to keep its
// picture. Frames whose picture is not kept are stepped without it, as the capture tool steps them.
std::map<int, Picture> runFrames(testApp& app, int frames, std::function<void(int)> beforeFrame,
                                 std::function<bool(int)> wanted) {
    struct Driver : ofOffscreenFrameDriver {
        ofAppOffscreenWindow* window = nullptr;
        std::function<void(int)> before;
        std::function<bool(int)> keep;
        std::map<int, Picture> pictures;
        bool beforeUpdate(int frame) override {
            ofSoundSetManualPositionMS(gridMS(frame));
            before(frame);
            return true;
        }
        bool wantsPicture(int frame) override { return keep(frame); }
        void frameDrawn(int frame) override {
            if (keep(frame)) pictures[frame] = readWindow(*window);
        }
    };
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundSetManualPositionMS(0);
    ofAppOffscreenWindow& window = offscreenWindow(windowWidth, windowHeight);
    Driver driver;
    driver.window = &window;
    driver.before = std::move(beforeFrame);
    driver.keep = std::move(wanted);
    window.setFrameDriver(&driver);
    window.setMaxFrames(frames);
    window.runApp(app);
    window.setFrameDriver(nullptr);
    ofSoundSetOutput(ofSoundOutput::Device);
    return std::move(driver.pictures);
}

int differingPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        count += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return count;
}
}  // namespace

TEST(PreviewRender, AfterSeeksBackAndForthThePictureIsTheProductions) {
    PreviewShowFolder show;
    LogCapture log;

    // The preview plays half a second, then pauses and is steered by keys, one before each frame's update.
    const PreviewAction steps[] = {
        PreviewAction::TogglePause, PreviewAction::SecondOn,      // 1.5 s: typing, fading in
        PreviewAction::NextScene,   PreviewAction::FineOn,        // 2 s, then a frame on: first camera, arc
        PreviewAction::SecondOn,    PreviewAction::PreviousScene,  // 3.016 s: second camera, landing; back to 2 s
        PreviewAction::SecondOn,    PreviewAction::SecondOn,      // 3 s, 3.999 s (the end of the script)
        PreviewAction::Home,        PreviewAction::SecondOn,      // 0, then 1 s: logo
    };
    const int firstStep = 30;
    PreviewOptions options;
    PreviewApp preview(options);
    std::map<int, int> timeOfFrame;  // frame -> the preview's time
    const auto previewPictures = runFrames(
        preview, firstStep + static_cast<int>(std::size(steps)) + 1,
        [&](int frame) {
            if (frame == 1) {
                preview.act(PreviewAction::ToggleOverlay);
                preview.act(PreviewAction::ToggleStrip);
            }
            const int step = frame - firstStep - 1;
            if (step >= 0 && step < static_cast<int>(std::size(steps))) preview.act(steps[step]);
        },
        [&](int frame) {
            timeOfFrame[frame] = preview.clock().timeMS();
            return frame >= firstStep;
        });
    ASSERT_FALSE(preview.overlayShown());
    ASSERT_FALSE(preview.stripShown());
    ASSERT_EQ(timeOfFrame[firstStep], 500);
    ASSERT_EQ(timeOfFrame[firstStep + 1], 500);
    ASSERT_EQ(timeOfFrame[firstStep + 2], 1500);
    ASSERT_EQ(timeOfFrame[firstStep + 5], 3016);
    ASSERT_EQ(timeOfFrame[firstStep + 6], 2000);
    ASSERT_EQ(timeOfFrame[firstStep + 10], 1000);

    // The production, frame by frame from 0 to the latest of those times, keeping the same moments.
    std::map<int, int> frameOfTime;
    for (const auto& [frame, ms] : timeOfFrame) {
        if (frame < firstStep) continue;
        int gridFrame = ms * 60 / 1000;
        while (gridMS(gridFrame) < ms) ++gridFrame;
        if (ms == 3999) continue;  // not on the 60 Hz grid; compared below
        ASSERT_EQ(gridMS(gridFrame), ms) << "a seek left the frame grid";
        frameOfTime[ms] = gridFrame;
    }
    testApp production;
    const auto productionPictures = runFrames(
        production, frameOfTime.rbegin()->second + 1, [](int) {},
        [&](int frame) {
            for (const auto& [ms, gridFrame] : frameOfTime)
                if (gridFrame == frame) return true;
            return false;
        });

    for (const auto& [frame, picture] : previewPictures) {
        const int ms = timeOfFrame[frame];
        if (!frameOfTime.count(ms)) continue;
        const Picture& expected = productionPictures.at(frameOfTime[ms]);
        EXPECT_EQ(differingPixels(picture, expected), 0) << "the preview's picture at " << ms << " ms (frame " << frame
                                                         << ") differs from the production's";
    }
    // Pictures at different times do differ, so the comparison can fail.
    EXPECT_GT(differingPixels(productionPictures.at(frameOfTime[1500]), productionPictures.at(frameOfTime[2000])), 1000);
    EXPECT_GT(differingPixels(productionPictures.at(frameOfTime[2000]), productionPictures.at(frameOfTime[2016])), 0);
}

TEST(PreviewRender, TheOverlayIsDrawnSharpOverTheFinishedPicture) {
    PreviewShowFolder show;
    LogCapture log;
    PreviewOptions options;
    options.startMS = 1500;
    PreviewApp preview(options);
    const auto pictures = runFrames(
        preview, 4,
        [&](int frame) {
            if (frame == 1) preview.act(PreviewAction::TogglePause);
            if (frame == 3) preview.act(PreviewAction::ToggleOverlay);
        },
        [](int) { return true; });
    const Picture& shown = pictures.at(2);
    const Picture& hidden = pictures.at(3);
    // The overlay's text is drawn in its plain tone, untouched by blur or noise: that exact colour, many times,
    // in the band at the top-left corner, and nowhere without the overlay.
    auto plainPixels = [](const Picture& p) {
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) count += p.at(x, y) == Rgb{230, 230, 230};
        return count;
    };
    EXPECT_GT(plainPixels(shown), 100);
    EXPECT_EQ(plainPixels(hidden), 0);
    // Below the band the picture is the same with and without the overlay.
    const size_t bandBytes = static_cast<size_t>(windowWidth) * 3 * 150;
    EXPECT_TRUE(std::equal(shown.rgb.begin() + bandBytes, shown.rgb.end(), hidden.rgb.begin() + bandBytes));
    // The band itself darkens what lies under it.
    EXPECT_NE(shown.rgb, hidden.rgb);
}

TEST(PreviewRender, TheStripCoversTheBottomOnlyAndTheMouseOnItSeeks) {
    PreviewShowFolder show;
    LogCapture log;
    PreviewOptions options;
    options.startMS = 1500;
    PreviewApp preview(options);
    int timeAfterClick = -1;
    const auto pictures = runFrames(
        preview, 6,
        [&](int frame) {
            if (frame == 1) preview.act(PreviewAction::TogglePause);
            if (frame == 3) preview.act(PreviewAction::ToggleStrip);
            if (frame == 4) preview.act(PreviewAction::ToggleStrip);
            if (frame == 5) {
                // A click through the runner, as the window delivers it, at the middle of the time axis.
                const TimelineBands& bands = preview.timeline().bands();
                const int x = static_cast<int>((bands.left + bands.right) / 2), y = static_cast<int>(bands.rulerTop + 4);
                ofRunnerMousePressed(x, y, 0, 0);
                ofRunnerMouseReleased(x, y, 0, 0);
                timeAfterClick = preview.clock().timeMS();
            }
        },
        [](int) { return true; });
    const Picture& shown = pictures.at(2);
    const Picture& hidden = pictures.at(3);
    const TimelineBands& bands = preview.timeline().bands();
    ASSERT_GT(bands.top, windowHeight / 2);
    ASSERT_EQ(bands.bottom, windowHeight);
    // Above the strip the picture is the show's own, with and without the strip.
    const size_t aboveBytes = static_cast<size_t>(windowWidth) * 3 * static_cast<size_t>(bands.top);
    EXPECT_TRUE(std::equal(shown.rgb.begin(), shown.rgb.begin() + aboveBytes, hidden.rgb.begin()));
    // In it, the playhead's red line at 1.5 s of the 4 s script, and the strip's shade.
    const int playheadX = static_cast<int>(preview.timeline().view().xOf(1.5, bands.left));
    EXPECT_EQ(shown.at(playheadX, static_cast<int>(bands.findingsTop) + 2), (Rgb{255, 60, 60}));
    EXPECT_NE(hidden.at(playheadX, static_cast<int>(bands.findingsTop) + 2), (Rgb{255, 60, 60}));
    EXPECT_NE(std::vector<unsigned char>(shown.rgb.begin() + aboveBytes, shown.rgb.end()),
              std::vector<unsigned char>(hidden.rgb.begin() + aboveBytes, hidden.rgb.end()));
    // The strip shown again is the same strip.
    EXPECT_EQ(pictures.at(4).rgb, shown.rgb);
    // The click went to the middle of the script, held as it was.
    EXPECT_EQ(timeAfterClick, 2000);
    EXPECT_TRUE(preview.clock().isPaused());

    // The strip's script is the loaded show's, with the lines of its tags.
    const TimelineScript& script = preview.timeline().layout().script();
    ASSERT_EQ(script.scenes.size(), 2u);
    EXPECT_EQ(script.scenes[0].label, "1 intro");
    EXPECT_EQ(script.scenes[0].line, 13);
    EXPECT_EQ(script.scenes[1].line, 18);
    std::vector<std::pair<TimelineKind, int>> objects;
    for (const TimelineObject& object : script.scenes[1].objects) objects.push_back({object.kind, object.line});
    const std::vector<std::pair<TimelineKind, int>> expected = {
        {TimelineKind::Camera, 19}, {TimelineKind::Camera, 20}, {TimelineKind::Launch, 21},
        {TimelineKind::Picture, 22}, {TimelineKind::Text, 23}, {TimelineKind::Fade, 24}};
    EXPECT_EQ(objects, expected);
    EXPECT_EQ(script.scenes[1].objects[2].landing, std::optional<double>(3));
    EXPECT_EQ(script.scenes[1].objects[4].label, "\"computer\"");
    EXPECT_DOUBLE_EQ(script.scenes[0].objects[2].start, 0.2f);
}

TEST(PreviewRender, TheStripFollowsAReloadKeepingItsViewAndMarksARejectedSaveStale) {
    PreviewShowFolder show;
    LogCapture log;
    PreviewOptions options;
    PreviewApp preview(options);
    const std::string config = show.read("config.xml");
    TimelineView zoomed, afterReload;
    size_t scenesAfterReload = 0, scenesAfterReject = 0;
    bool staleAfterReload = true, staleAfterReject = false;
    runFrames(
        preview, 4,
        [&](int frame) {
            const TimelineBands& bands = preview.timeline().bands();
            if (frame == 1) {
                ofRunnerMouseScrolled(200, static_cast<int>(bands.rulerTop) + 4, 0, 3, 0);
                zoomed = preview.timeline().view();
                // A third scene after the two: the script grows to 6 s.
                std::string longer = config;
                longer.replace(longer.find("</scenes>"), 9,
                               "  <scene name=\"coda\" startTime=\"4\" length=\"2\"/>\n</scenes>");
                show.write("config.xml", longer);
                preview.reload();
                afterReload = preview.timeline().view();
                scenesAfterReload = preview.timeline().layout().script().scenes.size();
                staleAfterReload = preview.timeline().stale();
            }
            if (frame == 2) {
                show.write("config.xml", "<scenes><scene name=\"broken\"></scenes>");
                preview.reload();
                scenesAfterReject = preview.timeline().layout().script().scenes.size();
                staleAfterReject = preview.timeline().stale();
            }
        },
        [](int) { return false; });
    EXPECT_LT(zoomed.secondsPerPixel, 4.0 / preview.timeline().bands().width());
    EXPECT_EQ(afterReload, zoomed);
    EXPECT_EQ(scenesAfterReload, 3u);
    EXPECT_FALSE(staleAfterReload);
    EXPECT_EQ(scenesAfterReject, 3u);
    EXPECT_TRUE(staleAfterReject);
    EXPECT_DOUBLE_EQ(preview.timeline().layout().length(), 6);
}
