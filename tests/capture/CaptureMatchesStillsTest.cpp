// The shipped show captured whole at 480x360: a frame of the sequence is the same picture as a still of its time,
// at every frame where the renderer's streamed vertex buffer starts over and at a sample of the others. The still
// run draws only its stills, so its buffer starts over at other places than the sequence's: a draw that depends
// on where that happens shows here. The show's post-processing passes are pass-through copies here: they stream
// the same quads as the shipped ones, so the buffer starts over at the same frames, and the scene's own picture
// reaches the window unblurred, at half the time the shipped passes take. Without the glow a thin line shows only
// where the window samples the stage closely enough: at 480x360 (every second pixel of the stage) each of the
// draws known to vanish with a buffer that starts over between a draw's attributes is seen.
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

constexpr int width = 480, height = 360, fps = 60;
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

// A scratch copy of the shipped show whose four post-processing passes copy the clean scene through.
class PassThroughShow {
public:
    PassThroughShow() {
        fs::copy(LUMARET_BIN_DATA, folder.path() / "data", fs::copy_options::recursive);
        const fs::path fixtures = testDataPath("pipeline/shaders"), shaders = folder.path() / "data" / "shaders";
        const std::pair<const char*, const char*> passes[] = {{"copy.frag", "post_add_noise.frag"},
                                                              {"copy.frag", "post_vertical_blur.frag"},
                                                              {"copy.frag", "post_horizontal_blur.frag"},
                                                              {"combine_clean.frag", "post_combine.frag"}};
        for (const auto& [from, to] : passes)
            fs::copy_file(fixtures / from, shaders / to, fs::copy_options::overwrite_existing);
    }
    const fs::path& path() const { return folder.path(); }

private:
    ScratchFolder folder;
};

// The working directory is `show` while this lives.
class InShowFolder {
public:
    explicit InShowFolder(const fs::path& show) : before(fs::current_path()) { fs::current_path(show); }
    ~InShowFolder() { fs::current_path(before); }

private:
    fs::path before;
};

// Every grid frame of the whole show, stepped as the capture tool steps them.
KeptFrames captureWholeShow(const fs::path& showFolder) {
    CaptureOptions options;
    options.width = width;
    options.height = height;
    options.fps = fps;
    KeptFrames frames;
    InShowFolder show(showFolder);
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
    const PassThroughShow show;
    const KeptFrames frames = captureWholeShow(show.path());
    ASSERT_GT(frames.frame, 90 * fps) << "the show ended early";
    ASSERT_GT(frames.restartFrames.size(), 10u) << "the streamed buffer hardly started over: nothing is compared";

    ScratchFolder stills;
    std::vector<std::string> arguments = {"--dir", show.path().string(), "--size", std::to_string(width) + "x" +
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
