#include "capture/CaptureTool.h"

#include <unistd.h>

#include <memory>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureSession.h"
#include "capture/FfmpegVideoSink.h"
#include "capture/PngSequenceSink.h"
#include "capture/ProgressBar.h"
#include "toolkit/ofAppOffscreenWindow.h"
#include "toolkit/ofAppRunner.h"
#include "toolkit/ofDataPath.h"
#include "toolkit/ofSoundPlayer.h"

namespace {

// The video of the captured range, with the music of config.xml cut to the same range.
VideoSettings videoSettings(const CaptureOptions& options) {
    VideoSettings video;
    video.outputFile = options.videoFile;
    video.fps = options.fps;
    video.audioFile = [] { return audioFilename.empty() ? std::string() : ofToDataPath(audioFilename); };
    // The sound starts with the first frame written: the first frame of the clock (k / fps in whole
    // milliseconds) at or after --from.
    const long fromMS = options.fromMS.value_or(0);
    long first = fromMS * options.fps / 1000;
    while (first * 1000 / options.fps < fromMS) ++first;
    const long firstMS = first * 1000 / options.fps;
    video.audioStartSeconds = firstMS / 1000.0;
    if (options.toMS) video.audioSeconds = (*options.toMS - firstMS) / 1000.0 + 1.0 / options.fps;
    return video;
}

}  // namespace

int runCaptureTool(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* errors) {
    ParsedOptions parsed = parseCaptureOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(errors, "lumaret-capture: %s\n%s", parsed.error.c_str(), captureUsage());
        return 2;
    }
    if (parsed.helpRequested) {
        std::fputs(captureUsage(), out);
        return 0;
    }
    const CaptureOptions& options = parsed.options;

    // A fresh start, as a new process of the production would have.
    resetProcessState();
    // The music clock is stepped frame by frame; nothing is played.
    ofSoundSetOutput(ofSoundOutput::Manual);
    // One window for the process: it owns the frame buffer that the GL context draws the window into.
    static ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, options.width, options.height, OF_WINDOW);

    std::unique_ptr<FrameSink> frames;
    if (!options.framesDirectory.empty()) frames = std::make_unique<PngSequenceSink>(options.framesDirectory);
    if (!options.videoFile.empty()) frames = std::make_unique<FfmpegVideoSink>(videoSettings(options), errors);
    ProgressBar progress(errors, isatty(fileno(errors)) != 0);
    CaptureSession session(options, window, frames.get(), errors, &progress);
    window.setFrameDriver(&session);
    window.setMaxFrames(-1);

    auto app = std::make_unique<testApp>();
    session.setMusic(&app->music);
    ofRunApp(std::move(app));
    window.setFrameDriver(nullptr);
    return session.finish();
}
