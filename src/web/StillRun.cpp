#include "web/StillRun.h"

#include <memory>

#include "app/PostProcessing.h"
#include "app/ProcessState.h"
#include "app/testApp.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofAppWebWindow.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/sound/ofSoundPlayer.h"

namespace {
// The capture tool's default frame clock.
constexpr long long framesPerSecond = 60;
}  // namespace

bool runStill(ofAppWebWindow& window, long long stillMS) {
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundSetManualPositionMS(0);
    window.setPreserveDrawingBuffer(true);
    // The canvas's own device pixels, the stage drawn at them, as lumaret-capture draws a still at its --size.
    ofSetupOpenGL(&window, stageWidth, stageHeight, OF_FULLSCREEN);
    if (!window.hasContext()) return false;
    auto app = std::make_unique<testApp>();
    app->stageScaleRequest.kind = StageScaleRequest::Kind::Native;
    bool drawn = false;
    if (ofRunnerSetup(*app)) {
        long long positionMS = 0;
        for (long long frame = 1;; ++frame) {
            if (positionMS == stillMS) {
                ofRunnerDraw();
                drawn = true;
                break;
            }
            {
                ofDrawingPause pause;
                ofRunnerDraw();
            }
            // The still's own time comes first where it falls between two grid frames.
            const long long gridMS = frame * 1000 / framesPerSecond;
            positionMS = stillMS < gridMS ? stillMS : gridMS;
            ofSoundSetManualPositionMS(static_cast<int>(positionMS));
            if (!ofRunnerUpdate()) break;
        }
    }
    ofRunnerFinish();
    return drawn;
}
