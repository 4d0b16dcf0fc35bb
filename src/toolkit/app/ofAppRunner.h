// ofAppRunner: opens the window through a backend and runs an ofBaseApp in it.
//
// Use: ofSetupOpenGL(&window, 960, 720, OF_WINDOW); ofRunApp(std::make_unique<MyApp>()).
// Order of calls on the app: setup (after the generator was seeded from the clock), update once, then per
// frame update and draw (the window cleared to the background colour first), so that every picture shows the
// clock as read in its own frame; only the offscreen window draws its frame 0 straight after set-up's update,
// its clock standing at frame 0 then (ofAppOffscreenWindow.h). ofExit ends the run: it logs
// "OF app is being terminated!" at verbose level and hands the status to the backend, which either stops its
// loop (offscreen) or lets the process end at once with the status (GLUT), the app destroyed first.
#pragma once

#include <memory>

#include "toolkit/app/ofAppBaseWindow.h"
#include "toolkit/app/ofBaseApp.h"

// Makes `window` (not owned; it must outlive the run) the current window and creates its GL context.
void ofSetupOpenGL(ofAppBaseWindow* window, int w, int h, ofWindowMode mode);

// Runs `app` in the current window; the runner keeps it until the run ends. Returns the exit status when
// the backend's loop ends (offscreen); with a GLUT window the process ends inside.
int ofRunApp(std::unique_ptr<ofBaseApp> app);

// The exit routine: log line, app->exit(), then the backend's onExit; when that declines, ofRunnerEndProcess.
void ofExit(int status = 0);

void ofSetWindowTitle(const char* title);
void ofSetVerticalSync(bool on);
void ofSetFrameRate(float framesPerSecond);
void ofHideCursor();

// Modifier keys held at the latest key press, mouse button press or release, or wheel notch: a combination of the
// flags below (0 when none, or no such event yet). A drag keeps the modifiers of the press that began it.
enum ofKeyModifier { OF_KEY_MODIFIER_SHIFT = 1, OF_KEY_MODIFIER_CONTROL = 2, OF_KEY_MODIFIER_ALT = 4 };
int ofGetKeyModifiers();

// The window set up last, or nullptr.
ofAppBaseWindow* ofGetWindow();

// --- For window backends: the steps of a run. ---

// Seeds the generator from the clock, calls app.setup(), then app.update() once.
// Returns false when the app ended the run during them.
bool ofRunnerSetup(ofBaseApp& app);
// One frame's picture: makes the window the render target with its full viewport and view, clears it to
// the background colour (ofBackground), then calls draw.
void ofRunnerDraw();
// One update; returns false when the app ended the run (ofExit) during it, so draw must not follow.
bool ofRunnerUpdate();
// Whether ofExit has been called since the latest ofRunnerSetup, and with which status.
bool ofRunnerHasEnded();
int ofRunnerExitStatus();
// A key press: records the modifiers held (OF_KEY_MODIFIER_ flags), then calls the app's keyPressed.
void ofRunnerKeyPressed(int key, int modifiers);
// Ends the process with `status` (a backend's way out, and ofExit's): destroys the app that ofRunApp was given, then
// ofEndProcess (which waits for nothing that the app left stuck, such as a sound device hanging in its driver).
[[noreturn]] void ofRunnerEndProcess(int status);
// The mouse, in window pixels (y downward): each records the modifiers (where the event carries them), then calls
// the app's handler of the same name. A backend that cannot see the modifiers of a move passes the last ones.
void ofRunnerMouseMoved(int x, int y);
void ofRunnerMouseDragged(int x, int y, int button);
void ofRunnerMousePressed(int x, int y, int button, int modifiers);
void ofRunnerMouseReleased(int x, int y, int button, int modifiers);
void ofRunnerMouseScrolled(int x, int y, float scrollX, float scrollY, int modifiers);
// Forgets the app of the latest ofRunnerSetup (call when the backend's loop is over and the app may go away).
void ofRunnerFinish();
// Destroys the app that ofRunApp was given, after ofRunnerFinish: a backend whose page outlives the run (the
// browser's) calls it so that the ended show's music stops and its GL objects go before the next run.
void ofRunnerReleaseApp();
