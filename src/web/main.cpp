// The show in a browser: the start screen, then the show in the page's canvas, and the start screen again when
// the script ends or Escape ends it. The page (index.html, globalThis.lumaretPage) has downloaded and checked the
// program and the show's data before main runs; main asks it for the music, which arrives while the start screen
// shows: "Demo" before that waits for it (or for its failure, and the show then plays on the silent clock).
// Whatever keeps the show from starting is said on the page in words. The page option "still=SECONDS"
// (index.html?still=57) draws instead the still of that time as lumaret-capture --still draws it, for the page's
// tests to read back.
// The page watches body's data-lumaret: "start", "waiting", "show", "ended" (after "Die"), "lost", "failed",
// "still" or "no-still"; every state goes through lumaretPage.setState, which announces it and holds the screen
// awake during the show.
// The press of "Demo" (a click, a tap, Enter) is the gesture browsers want before sound or full screen: both are
// asked for inside it, even when the show must wait for the music. The page's close control (a tap on the show
// shows it) and Escape end the show; the start screen ignores an Escape within a second of a show's end (a
// second press meant for the show), and "Die" leaves a page that offers the start screen again.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "app/testApp.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofAppWebWindow.h"
#include "toolkit/sound/ofSoundPageAudio.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"
#include "web/StartScreen.h"
#include "web/StillRun.h"

namespace {
ofAppWebWindow window;
StartScreen startScreen;
LauncherChoice lastChoice;
// Holds the show's music from its arrival on, so that the browser decodes it while the start screen shows; the
// show's own player shares the decoded music.
ofSoundPlayer musicAhead;
enum class Music { Loading, Here, Missing };
Music music = Music::Loading;
// "Demo" pressed before the music came: the answers it gave, until the music comes or fails.
std::optional<LauncherChoice> waitingChoice;
// The graphics are gone (a lost WebGL context) until the browser gives them back.
bool graphicsLost = false;
// The still's time (page option "still"), drawn once the music is there.
std::optional<long long> stillMS;

// An Escape on the start screen this soon after a show's end was meant for the show (milliseconds).
constexpr double escapeAfterShowMS = 1000;

EM_JS(void, lumaret_page_state, (const char* state), { globalThis.lumaretPage.setState(UTF8ToString(state)); });
// Whether the page can fill the screen: the Fullscreen API exists and is allowed here (an iPhone has none for
// pages; an iframe needs allow="fullscreen").
EM_JS(int, lumaret_can_fill_screen, (), { return globalThis.lumaretPage.canFillScreen() ? 1 : 0; });
EM_JS(void, lumaret_page_fail, (const char* text), { globalThis.lumaretPage.fail(UTF8ToString(text)); });
EM_JS(void, lumaret_page_ended, (), { globalThis.lumaretPage.ended(); });
EM_JS(void, lumaret_page_wait_for_music, (), { globalThis.lumaretPage.waitForMusic(); });
EM_JS(void, lumaret_page_graphics, (int lost, int afterShow), {
    if (lost) globalThis.lumaretPage.graphicsLost();
    else globalThis.lumaretPage.graphicsBack(!!afterShow);
});
// Asks the page for the music; lumaret_music_settled tells when it is there or cannot come.
EM_JS(void, lumaret_page_load_music, (), {
    globalThis.lumaretPage.loadMusic((here) => Module._lumaret_music_settled(here ? 1 : 0));
});
// The value of page option `name` ("" when absent), written into `value` of `size` bytes.
EM_JS(void, lumaret_page_option, (const char* name, char* value, int size), {
    stringToUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)) || "", value, size);
});
// Full screen for the whole page; asked inside the press of "Demo".
EM_JS(void, lumaret_enter_fullscreen, (), {
    const page = document.documentElement;
    if (page.requestFullscreen) page.requestFullscreen().catch(() => {});
});
EM_JS(void, lumaret_leave_fullscreen, (), {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
});

void showStartScreen(double escapeGraceMS);

// Escape while "Demo" waits for the music: back to the start screen.
EM_BOOL onWaitingKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (!waitingChoice || std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    waitingChoice.reset();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    showStartScreen(escapeAfterShowMS);
    return EM_TRUE;
}

void runShow() {
    lumaret_page_state("show");
    resetProcessState();
    ofSetupOpenGL(&window, stageWidth, stageHeight, OF_FULLSCREEN);
    if (ofRunApp(std::make_unique<testApp>()) != 0) {
        lumaret_leave_fullscreen();
        lumaret_page_fail("Lumaret needs WebGL 2, and the browser gave it none for the show. Try a current Chrome, "
                          "Firefox, Edge or Safari, with hardware acceleration turned on.");
    }
}

void startShow(const LauncherChoice& choice) {
    lastChoice = choice;
    if (!choice.start) {
        lumaret_page_ended();
        return;
    }
    ofSoundWakePageAudio();
    if (choice.fullscreen) lumaret_enter_fullscreen();
    if (music == Music::Loading) {
        waitingChoice = choice;
        lumaret_page_wait_for_music();
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &onWaitingKey);
        return;
    }
    runShow();
}

void showStartScreen(double escapeGraceMS = 0) {
    lumaret_leave_fullscreen();
    if (graphicsLost) return;  // it comes back with the graphics
    if (!lumaret_can_fill_screen()) lastChoice.fullscreen = false;
    startScreen.show(lastChoice, &startShow, escapeGraceMS);
}

// A run that the script ended at its very start had nothing to show: config.xml is missing, unreadable or holds
// no scenes.
void runEnded(const ofAppWebWindow::RunEnd how) {
    if (how == ofAppWebWindow::RunEnd::ByShow && scriptTime <= 0) {
        lumaret_leave_fullscreen();
        lumaret_page_fail("The show has nothing to play: its script (data/config.xml) is missing, unreadable or "
                          "empty. Upload the page's files again, or rebuild them with scripts/build-web.");
        return;
    }
    showStartScreen(escapeAfterShowMS);
}

void graphicsChanged(bool lost) {
    const bool afterShow = lost ? window.isRunning() : !startScreen.isShown();
    graphicsLost = lost;
    lumaret_page_graphics(lost ? 1 : 0, afterShow ? 1 : 0);
    if (lost) {
        waitingChoice.reset();
    } else if (!startScreen.isShown() && !window.isRunning()) {
        showStartScreen(0);
    } else if (startScreen.isShown()) {
        lumaret_page_state("start");
    }
}
}  // namespace

// The page's answer to lumaret_page_load_music: 1 when the music is in data/, 0 when it cannot come.
extern "C" EMSCRIPTEN_KEEPALIVE void lumaret_music_settled(int here) {
    music = here ? Music::Here : Music::Missing;
    if (stillMS) {
        lumaret_page_state(runStill(window, *stillMS) ? "still" : "no-still");
        return;
    }
    if (here) musicAhead.loadSound(musicFileName());
    if (waitingChoice) {
        waitingChoice.reset();
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        runShow();
    }
}

// The page's close control during the show: the show ends as with Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void lumaret_end_show() { window.leaveRun(ofAppWebWindow::RunEnd::ByViewer); }
// The ended page's way back (its button, Enter): the start screen again, without a reload.
extern "C" EMSCRIPTEN_KEEPALIVE void lumaret_start_again() {
    if (!startScreen.isShown() && !window.isRunning() && !waitingChoice) showStartScreen(0);
}

// For the page's tests: the script time of the latest update (seconds) and the frames drawn in the current run.
extern "C" EMSCRIPTEN_KEEPALIVE double lumaret_script_time() { return scriptTime; }
extern "C" EMSCRIPTEN_KEEPALIVE double lumaret_frames_drawn() { return static_cast<double>(window.framesDrawn()); }

int main() {
    if (!ofFindDataRoot(".")) {
        ofLog(OF_LOG_ERROR, "%s", ofNoDataFolderMessage("/").c_str());
        lumaret_page_fail("The show's data has no config.xml: the page's lumaret.data holds another folder. "
                          "Rebuild the page with scripts/build-web and upload it again.");
        return 0;
    }
    char still[32];
    lumaret_page_option("still", still, sizeof still);
    if (still[0] != '\0') {
        char* end = nullptr;
        const double seconds = std::strtod(still, &end);
        if (*end != '\0' || seconds < 0) {
            lumaret_page_state("no-still");
            return 0;
        }
        stillMS = std::llround(seconds * 1000);
        lumaret_page_load_music();  // the still's set-up loads the music, as the capture tool's does
        return 0;
    }
    window.setEndHandler(&runEnded);
    window.setGraphicsHandler(&graphicsChanged);
    lumaret_page_load_music();
    showStartScreen(0);
    return 0;
}
