// ofAppWebWindow: the browser's window backend, a WebGL 2 context on the page's canvas (element id "canvas").
//
// Use: ofSetupOpenGL(&window, 960, 720, mode), then ofRunApp; runApp returns at once and the browser's animation
// frames drive the show (requestAnimationFrame, through emscripten's main loop): per frame draw (the canvas
// cleared to the background first), then update. The browser presents the canvas when the frame's task ends.
//   OF_FULLSCREEN: the canvas fills the page and its drawing buffer follows its size on the page in device pixels
//                  (the app letterboxes its 4:3 picture, as on the desktop);
//   OF_WINDOW:     the drawing buffer is exactly w by h pixels, whatever the page shows (stills read it back).
// Keys reach the app's keyPressed as on the desktop (characters as their codes, arrows, Page Up and Down, Home and
// End as OF_KEY_ codes); Escape ends the run through ofExit, as does leaving the browser's full screen (whose own
// Escape key the page never sees). The mouse is not passed on: nothing that runs in the browser asks for it. A run's end (Escape, ofExit at the end of the script) stops the animation
// frames; after the frame's task the app is destroyed (its music stops) and the handler of setEndHandler is
// called: the page goes on, so the program decides what follows (the start screen). Calling setupOpenGL again keeps the context and takes the new size and mode.
// Failure: a browser without WebGL 2 logs at fatal level and the run does not start (runApp returns 1).
#pragma once

#include <functional>

#include "toolkit/app/ofAppBaseWindow.h"

class ofAppWebWindow : public ofAppBaseWindow {
public:
    void setupOpenGL(int w, int h, ofWindowMode mode) override;
    int runApp(ofBaseApp& app) override;

    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    void setWindowTitle(const char* title) override;
    bool onExit(int status) override;

    // Whether a WebGL 2 context exists (false after setupOpenGL failed).
    bool hasContext() const { return context != 0; }
    // Keeps the drawn picture in the canvas after it was shown, so that the page can read it back
    // (canvas.toDataURL); takes effect at the next setupOpenGL that creates the context.
    void setPreserveDrawingBuffer(bool preserve) { preserveDrawingBuffer = preserve; }
    // Called once per run when it has ended, with ofExit's status, outside the animation frame that ended it.
    void setEndHandler(std::function<void(int status)> handler) { endHandler = std::move(handler); }

    // Frames drawn since the current (or latest) run began.
    long framesDrawn() const { return drawn; }
    bool isRunning() const { return running; }

    // Fits the drawing buffer to the canvas's size on the page (OF_FULLSCREEN); the page calls this on resize.
    void followPageSize();
    // A key pressed during the run (the key callback's translation): Escape ends, the rest reach the app.
    void keyDown(int key, int modifiers);
    // The run ends as if Escape had been pressed (the browser left its full screen).
    void leaveRun();
    // One animation frame: draw, then update; ends the run when the app has ended it.
    void frame();

private:
    void finishRun();

    int width = 0;
    int height = 0;
    bool followsPage = false;
    bool preserveDrawingBuffer = false;
    bool running = false;
    int exitStatus = 0;
    long drawn = 0;
    long context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::function<void(int)> endHandler;
};
