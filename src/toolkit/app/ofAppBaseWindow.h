// ofAppBaseWindow: what the runner needs from a window backend (GLUT window, offscreen frame buffer).
//
// Use: the program hands a backend to ofSetupOpenGL (ofAppRunner.h), which calls setupOpenGL; ofRunApp then
// calls runApp, and the backend drives the frames with the runner's helpers: ofRunnerSetup once, then
// ofRunnerDraw and ofRunnerUpdate per frame, until ofRunnerUpdate returns false or the backend itself quits.
// Sizes are pixels of the drawable area. A backend that cannot create its context logs at fatal level and
// ends the process with status 1 (there is nothing to draw into).
#pragma once

class ofBaseApp;

enum ofWindowMode {
    OF_WINDOW,
    OF_FULLSCREEN,  // the whole screen at the desktop's resolution
};

class ofAppBaseWindow {
public:
    virtual ~ofAppBaseWindow() = default;

    // Creates the window (or surface) of w by h pixels and makes its OpenGL context current.
    virtual void setupOpenGL(int w, int h, ofWindowMode mode) = 0;

    // Runs `app` to its end: ofRunnerSetup, then per frame ofRunnerDraw (then present) and ofRunnerUpdate.
    // Returns the exit status when the backend's loop can end (offscreen); a GLUT window never returns.
    virtual int runApp(ofBaseApp& app) = 0;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    // The GL frame buffer object that stands for the window: 0 for a real window's default frame buffer.
    virtual unsigned int getFramebuffer() const { return 0; }

    virtual void setWindowTitle(const char* /*title*/) {}
    virtual void setVerticalSync(bool) {}
    // Frames per second the loop aims for; 0 or less: as fast as possible.
    virtual void setFrameRate(float) {}
    virtual void hideCursor() {}

    // Called by ofExit after its log line. Return true when the backend stops its own loop and reports
    // `status` from runApp; return false to have the process end at once with `status`.
    virtual bool onExit(int /*status*/) { return false; }
};
