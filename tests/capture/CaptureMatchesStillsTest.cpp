// The shipped show captured whole at 160x120: a frame of the sequence is the same picture as a still of its time,
// at every frame where the renderer's streamed vertex buffer starts over and at a sample of the others. The still
// run draws only its stills, so its buffer starts over at other places than the sequence's: a draw that depends
// on where that happens shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureSession.h"
#include "capture/CaptureTool.h"
#include "capture/FrameSink.h"
#include "capture/PngReadSupport.h"
#include "support/TestSupport.h"
#include "toolkit/gl/ofRenderer.h"
#include "toolkit/sound/ofSoundPlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr int width = 160, height = 120, fps = 60;
constexpr long sampleEvery = 97;  // frames between two sampled ones: a prime, so samples fall on every beat's phase

// Keeps the pictures of the frames where the streamed buffer started over, and of every sampleEvery-th frame.
class KeptFrames : public FrameSink {
public:
    bool consume(const unsigned char* rgb, int w, int h) override {
        const long restarts = ofRendererStreamRestarts();
        const bool restarted = restarts != restartsBefore;
        restartsBefore = restarts;
        if (restarted) restartFrames.push_back(frame);
        if (restarted || frame % sampleEvery == 0) kept[frame].assign(rgb, rgb + static_cast<size_t>(w) * h * 3);
        ++frame;
        return true;
    }
    std::string abandon() override { return "nothing kept"; }
    const char* describe() const override { return "the frames kept in memory"; }

    long frame = 0;
    long restartsBefore = ofRendererStreamRestarts();
    std::vector<long> restartFrames;
    std::map<long, std::vector<unsigned char>> kept;
};

// The working directory is the shipped show's folder while this lives.
class InShowFolder {
public:
    InShowFolder() : before(fs::current_path()) { fs::current_path(LUMARET_BIN_DIR); }
    ~InShowFolder() { fs::current_path(before); }

private:
    fs::path before;
};

// Every grid frame of the whole show, stepped as the capture tool steps them.
KeptFrames captureWholeShow() {
    CaptureOptions options;
    options.width = width;
    options.height = height;
    options.fps = fps;
    KeptFrames frames;
    InShowFolder show;
    LogCapture log;
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofAppOffscreenWindow& window = offscreenWindow(width, height);
    CaptureSession session(options, window, &frames, stderr);
    window.setFrameDriver(&session);
    window.setMaxFrames(-1);
    testApp app;
    window.runApp(app);
    window.setFrameDriver(nullptr);
    return frames;
}

int differingPixels(const std::vector<unsigned char>& frame, const Picture& still) {
    if (still.width != width || still.height != height) return width * height;
    int differing = 0;
    for (size_t p = 0; p < frame.size(); p += 3)
        differing += frame[p] != still.rgb[p] || frame[p + 1] != still.rgb[p + 1] || frame[p + 2] != still.rgb[p + 2];
    return differing;
}

}  // namespace

TEST(CaptureMatchesStills, EveryFrameWhereTheStreamedBufferStartsOverAndASampleOfOthersEqualsItsStill) {
    const KeptFrames frames = captureWholeShow();
    ASSERT_GT(frames.frame, 90 * fps) << "the show ended early";
    ASSERT_GT(frames.restartFrames.size(), 10u) << "the streamed buffer hardly started over: nothing is compared";

    ScratchFolder stills;
    std::vector<std::string> arguments = {"--dir", LUMARET_BIN_DIR, "--size", std::to_string(width) + "x" +
                                                                                  std::to_string(height)};
    for (const auto& [frame, picture] : frames.kept) {
        const long ms = frame * 1000 / fps;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%ld.%03ld", ms / 1000, ms % 1000);
        arguments.insert(arguments.end(), {"--still", seconds, (stills.path() / (std::to_string(frame) + ".png")).string()});
    }
    std::FILE* quiet = std::tmpfile();
    const int status = runCaptureTool(arguments, quiet, quiet);
    std::fclose(quiet);
    ASSERT_EQ(status, 0);

    int differingFrames = 0;
    for (const auto& [frame, picture] : frames.kept) {
        const int differing = differingPixels(picture, readPng((stills.path() / (std::to_string(frame) + ".png")).string()));
        differingFrames += differing > 0;
        EXPECT_EQ(differing, 0) << "frame " << frame << " (" << frame * 1000 / fps << " ms) differs from its still";
    }
    std::printf("%zu frames compared with their stills (%zu where the streamed buffer starts over, of %ld frames): "
                "%d differ\n",
                frames.kept.size(), frames.restartFrames.size(), frames.frame, differingFrames);
}
