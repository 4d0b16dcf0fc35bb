// ofAppGlutWindow: the on-screen window backend, a freeglut window with a GLX context on Linux and a WGL
// context on Windows (GL through libepoxy).
//
// Use: ofSetupOpenGL(&window, 960, 720, OF_WINDOW or OF_FULLSCREEN), then ofRunApp; runApp never returns.
// The window is double-buffered RGBA with alpha and depth, titled "Lumaret" unless setWindowTitle gives another
// title. OF_FULLSCREEN covers the whole screen at the desktop's resolution (the display mode is never changed) and
// hides the cursor.
// Per frame: update, draw (window cleared to the background first), swap, then sleep to hold the target
// frame rate (60 by default), whether or not vertical sync is on; so the picture shows the clock as read in its
// own frame, and the first picture follows an update of its own after set-up's. While the window cannot be seen
// (unmapped, minimised, fully covered) nothing is drawn, but update still runs at the frame rate with the same
// sleep, so the show's clock and its end go on. Vertical sync is asked for only through a swap-control extension that
// the window system advertises (GLX or WGL). Keys reach the app's keyPressed: characters as their codes,
// arrows, Page Up and Down, Home and End as OF_KEY_ codes. Escape ends through ofExit (log line, status 0);
// closing the window ends the process at once with status 0. The mouse reaches the app's mouse handlers: buttons,
// moves, drags and the wheel (by notches), in window pixels, with the modifiers held at a button or wheel event.
// Failure: freeglut's own errors (no display, no suitable visual) are logged at fatal level and end the
// process with status 1.
#pragma once

#include <string>

#include "toolkit/app/ofAppBaseWindow.h"

class ofAppGlutWindow : public ofAppBaseWindow {
public:
    ofAppGlutWindow() = default;

    void setupOpenGL(int w, int h, ofWindowMode mode) override;
    int runApp(ofBaseApp& app) override;

    int getWidth() const override { return width; }
    int getHeight() const override { return height; }

    // Each takes effect at once when the window exists, else when it is created.
    void setWindowTitle(const char* title) override;
    void setVerticalSync(bool on) override;
    void setFrameRate(float framesPerSecond) override;
    void hideCursor() override;

    // Which swap-control extension set the swap interval last ("" when none was advertised).
    const char* swapControlExtension() const { return swapControl; }

private:
    void applyVerticalSync();

    int width = 0;
    int height = 0;
    bool windowCreated = false;
    bool verticalSync = false;
    bool cursorHidden = false;
    const char* swapControl = "";
    std::string title = "Lumaret";
};
