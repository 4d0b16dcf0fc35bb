/*
 * Keeps the current window, the app being stepped and the state of the run in file-level
 * variables, and passes calls between them. ofSetupOpenGL chooses the window, ofRunApp takes
 * ownership of the app, and the backend's loop then calls back into ofRunnerSetup, ofRunnerUpdate
 * and ofRunnerDraw. ofExit raises runEnded, after which the steps and the input events no longer
 * reach the app. Nothing here locks, so calls belong on the main thread.
 */
#include "toolkit/app/ofAppRunner.h"

#include <chrono>

#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofProcessEnd.h"
#include "toolkit/utils/ofRandom.h"

namespace {
ofAppBaseWindow* currentWindow = nullptr;
std::unique_ptr<ofBaseApp> runningApp;
ofBaseApp* steppedApp = nullptr;  // the app the runner's steps drive (owned by runningApp or by the caller)
bool runEnded = false;
int exitStatus = 0;
int keyModifiers = 0;

// The app that input events may reach now: none before set-up or after the run's end.
ofBaseApp* eventTarget() { return runEnded ? nullptr : steppedApp; }
}  // namespace

void ofSetupOpenGL(ofAppBaseWindow* window, int w, int h, ofWindowMode mode) {
    currentWindow = window;
    // The size is read from the current window at the time of asking, so a resize shows without
    // registering again; with no window it is 0 by 0.
    ofSetWindowSizeSource([](int& width, int& height) {
        width = currentWindow ? currentWindow->getWidth() : 0;
        height = currentWindow ? currentWindow->getHeight() : 0;
    });
    if (window == nullptr) return;
    window->setupOpenGL(w, h, mode);
    ofSetGraphicsReady(true);
}

ofAppBaseWindow* ofGetWindow() { return currentWindow; }

int ofRunApp(std::unique_ptr<ofBaseApp> app) {
    if (currentWindow == nullptr || app == nullptr) return 1;
    // Ownership moves here before the loop starts, because a GLUT run never returns and
    // ofRunnerEndProcess must still find the app to destroy it.
    runningApp = std::move(app);
    return currentWindow->runApp(*runningApp);
}

void ofExit(int status) {
    ofLog(OF_LOG_VERBOSE, "OF app is being terminated!");
    // Raised before exit() runs, so that input arriving while the app winds up is already dropped.
    runEnded = true;
    exitStatus = status;
    if (steppedApp != nullptr) steppedApp->exit();
    // When the backend takes the exit over, ofExit returns into the app code that called it, which
    // finishes its current call; the loop learns of the end when ofRunnerUpdate returns false.
    if (currentWindow != nullptr && currentWindow->onExit(status)) return;
    ofRunnerEndProcess(status);
}

void ofRunnerEndProcess(int status) {
    // The app goes first, while the process can still wait for what it holds for a moment: its sound device is
    // closed then, or let go when it is stuck, and the end of the process waits for nothing it left behind.
    steppedApp = nullptr;
    runningApp.reset();
    ofEndProcess(status);
}

void ofSetWindowTitle(const char* title) {
    if (currentWindow) currentWindow->setWindowTitle(title);
}

int ofGetKeyModifiers() { return keyModifiers; }

void ofRunnerKeyPressed(int key, int modifiers) {
    // Stored before the handler runs, so ofGetKeyModifiers called inside keyPressed answers for
    // this very key.
    keyModifiers = modifiers;
    if (ofBaseApp* app = eventTarget()) app->keyPressed(key);
}

void ofRunnerMouseMoved(int x, int y) {
    if (ofBaseApp* app = eventTarget()) app->mouseMoved(x, y);
}

void ofRunnerMouseDragged(int x, int y, int button) {
    if (ofBaseApp* app = eventTarget()) app->mouseDragged(x, y, button);
}

void ofRunnerMousePressed(int x, int y, int button, int modifiers) {
    keyModifiers = modifiers;
    if (ofBaseApp* app = eventTarget()) app->mousePressed(x, y, button);
}

void ofRunnerMouseReleased(int x, int y, int button, int modifiers) {
    keyModifiers = modifiers;
    if (ofBaseApp* app = eventTarget()) app->mouseReleased(x, y, button);
}

void ofRunnerMouseScrolled(int x, int y, float scrollX, float scrollY, int modifiers) {
    keyModifiers = modifiers;
    if (ofBaseApp* app = eventTarget()) app->mouseScrolled(x, y, scrollX, scrollY);
}

void ofSetVerticalSync(bool on) {
    if (currentWindow) currentWindow->setVerticalSync(on);
}

void ofSetFrameRate(float framesPerSecond) {
    if (currentWindow) currentWindow->setFrameRate(framesPerSecond);
}

void ofHideCursor() {
    if (currentWindow) currentWindow->hideCursor();
}

bool ofRunnerSetup(ofBaseApp& app) {
    steppedApp = &app;
    // Clears what an earlier ofExit left, so another run can start in the same process.
    runEnded = false;
    exitStatus = 0;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    ofSeedRandom(static_cast<unsigned int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    if (currentWindow) ofBeginWindowTarget(currentWindow->getFramebuffer(), currentWindow->getWidth(), currentWindow->getHeight());
    app.setup();
    if (runEnded) return false;
    app.update();
    return !runEnded;
}

void ofRunnerDraw() {
    if (steppedApp == nullptr || runEnded) return;
    // Bound again for every frame, since the window's size may have changed since the last one.
    if (currentWindow) ofBeginWindowTarget(currentWindow->getFramebuffer(), currentWindow->getWidth(), currentWindow->getHeight());
    int r, g, b, a;
    ofGetBackground(r, g, b, a);
    ofClear(r, g, b, a);
    steppedApp->draw();
}

bool ofRunnerUpdate() {
    if (steppedApp == nullptr || runEnded) return false;
    steppedApp->update();
    return !runEnded;
}

bool ofRunnerHasEnded() { return runEnded; }
int ofRunnerExitStatus() { return exitStatus; }

void ofRunnerFinish() { steppedApp = nullptr; }

void ofRunnerReleaseApp() {
    // The stepped app may belong to the caller instead; the pointer is dropped only when it is the
    // app about to be destroyed.
    if (steppedApp == runningApp.get()) steppedApp = nullptr;
    runningApp.reset();
}
