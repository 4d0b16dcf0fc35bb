// lumaret-capture: runs the production offscreen and writes stills or a frame sequence (see CaptureOptions.h).
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/testApp.h"
#include "capture/CaptureOptions.h"
#include "capture/CaptureSession.h"
#include "capture/PngSequenceSink.h"
#include "capture/ProgressBar.h"
#include "toolkit/ofAppOffscreenWindow.h"
#include "toolkit/ofAppRunner.h"
#include "toolkit/ofSoundPlayer.h"

int main(int argc, char** argv) {
    ParsedOptions parsed = parseCaptureOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpRequested && parsed.error.empty()) {
        std::fputs(captureUsage(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumaret-capture: %s\n%s", parsed.error.c_str(), captureUsage());
        return 2;
    }
    const CaptureOptions& options = parsed.options;

    // The music clock is stepped frame by frame; nothing is played.
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, options.width, options.height, OF_WINDOW);

    std::unique_ptr<PngSequenceSink> frames;
    if (!options.framesDirectory.empty()) frames = std::make_unique<PngSequenceSink>(options.framesDirectory);
    ProgressBar progress(stderr, isatty(STDERR_FILENO) != 0);
    CaptureSession session(options, window, frames.get(), stderr, &progress);
    window.setFrameDriver(&session);

    auto app = std::make_unique<testApp>();
    session.setMusic(&app->music);
    ofRunApp(std::move(app));
    return session.finish();
}
