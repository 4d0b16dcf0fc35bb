// The show in a browser: the start screen, then the show in the page's canvas, and the start screen again when
// the script ends or Escape ends it. The page option "still=SECONDS" (index.html?still=57) draws instead the still
// of that time as lumaret-capture --still draws it, for the page's tests to read back.
// The page watches body's data-lumaret: "start", "show", "ended" (after "Die"), "still" or "no-still".
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "app/testApp.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofAppWebWindow.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"
#include "web/StartScreen.h"
#include "web/StillRun.h"

namespace {
ofAppWebWindow window;
StartScreen startScreen;
LauncherChoice lastChoice;
// Holds the show's music from the page's start on, so that the browser decodes it while the start screen shows;
// the show's own player shares the decoded music.
ofSoundPlayer musicAhead;

EM_JS(void, lumaret_page_state, (const char* state), { document.body.dataset.lumaret = UTF8ToString(state); });
// The value of page option `name` ("" when absent), written into `value` of `size` bytes.
EM_JS(void, lumaret_page_option, (const char* name, char* value, int size), {
    stringToUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)) || "", value, size);
});
// Full screen for the whole page; asked inside the click on "Demo".
EM_JS(void, lumaret_enter_fullscreen, (), {
    const page = document.documentElement;
    if (page.requestFullscreen) page.requestFullscreen().catch(() => {});
});
EM_JS(void, lumaret_leave_fullscreen, (), {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
});

void showStartScreen();

void startShow(const LauncherChoice& choice) {
    lastChoice = choice;
    if (!choice.start) {
        lumaret_page_state("ended");
        return;
    }
    if (choice.fullscreen) lumaret_enter_fullscreen();
    lumaret_page_state("show");
    resetProcessState();
    ofSetupOpenGL(&window, stageWidth, stageHeight, OF_FULLSCREEN);
    if (ofRunApp(std::make_unique<testApp>()) != 0) showStartScreen();
}

void showStartScreen() {
    lumaret_leave_fullscreen();
    startScreen.show(lastChoice, &startShow);
}
}  // namespace

// For the page's tests: the script time of the latest update (seconds) and the frames drawn in the current run.
extern "C" EMSCRIPTEN_KEEPALIVE double lumaret_script_time() { return scriptTime; }
extern "C" EMSCRIPTEN_KEEPALIVE double lumaret_frames_drawn() { return static_cast<double>(window.framesDrawn()); }

int main() {
    if (!ofFindDataRoot(".")) ofLog(OF_LOG_ERROR, "%s", ofNoDataFolderMessage("/").c_str());
    char still[32];
    lumaret_page_option("still", still, sizeof still);
    if (still[0] != '\0') {
        char* end = nullptr;
        const double seconds = std::strtod(still, &end);
        const bool drawn = *end == '\0' && seconds >= 0 && runStill(window, std::llround(seconds * 1000));
        lumaret_page_state(drawn ? "still" : "no-still");
        return 0;
    }
    musicAhead.loadSound(musicFileName());
    window.setEndHandler([](int) { showStartScreen(); });
    showStartScreen();
    return 0;
}
