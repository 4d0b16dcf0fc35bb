// ofAppWebWindow: the browser's window backend, a WebGL 2 context on the page's canvas (element id "canvas").
//
// Use: ofSetupOpenGL(&window, 960, 720, mode), then ofRunApp; runApp returns at once and the browser's animation
// frames drive the show (requestAnimationFrame, through emscripten's main loop): per frame update, then draw
// (the canvas cleared to the background first), so that the picture shows the frame's own script time. The browser presents the canvas when the frame's task ends.
//   OF_FULLSCREEN: the canvas fills the page and its drawing buffer follows its size on the page in device pixels,
//                  through resizes and changes of the device pixel ratio alone (the app letterboxes its 4:3
//                  picture, as on the desktop);
//   OF_WINDOW:     the drawing buffer is exactly w by h pixels, whatever the page shows (stills read it back).
// Keys reach the app's keyPressed as on the desktop (characters as their codes, arrows, Page Up and Down, Home and
// End as OF_KEY_ codes); a key with Ctrl, Cmd (Meta) or Alt stays the browser's (reload, find, the address bar),
// since the show takes no such combination. The mouse is not passed on: nothing
// that runs in the browser asks for it. Escape ends the run through ofExit, as does leaving the browser's
// full screen (whose own Escape key the page never sees). A run's end (Escape, ofExit at the end of the script)
// stops the animation frames; after the frame's task the app is destroyed (its music stops), the canvas is
// cleared to black (the page's background) and the handler of setEndHandler is called with how the run ended:
// the page goes on, so the program decides what follows (the start screen). Calling setupOpenGL again keeps the
// context and takes the new size and mode.
// Lost graphics: when the browser takes the WebGL context away (a GPU reset, a hidden tab's memory), the window
// asks for it back, ends a run as if Escape had been pressed (RunEnd::GraphicsLost) and tells the handler of
// setGraphicsHandler (true); when the browser gives it back, the window takes it up afresh, with the
// toolkit's own GL objects to be made anew, and tells the handler (false). A new run then draws as the first did.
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
    // How a run ended: the show (ofExit, the end of its script), the viewer (Escape, leaving full screen), or the
    // browser taking the graphics away.
    enum class RunEnd { ByShow, ByViewer, GraphicsLost };
    // Called once per run when it has ended, outside the animation frame that ended it.
    void setEndHandler(std::function<void(RunEnd how)> handler) { endHandler = std::move(handler); }
    // Called with true when the browser took the WebGL context away, with false when it gave it back.
    void setGraphicsHandler(std::function<void(bool lost)> handler) { graphicsHandler = std::move(handler); }

    // Frames drawn since the current (or latest) run began.
    long framesDrawn() const { return drawn; }
    bool isRunning() const { return running; }

    // Fits the drawing buffer to the canvas's size on the page (OF_FULLSCREEN); called on resize and on a change of
    // the device pixel ratio.
    void followPageSize();
    // A key pressed during the run (the key callback's translation): Escape ends, the rest reach the app.
    void keyDown(int key, int modifiers);
    // The run ends as if Escape had been pressed (the browser left its full screen, or took the graphics away).
    void leaveRun(RunEnd how = RunEnd::ByViewer);
    // The browser took the context away (true) or gave it back (false).
    void graphicsChanged(bool lost);
    // One animation frame: update, then draw; ends the run when the app has ended it (nothing is drawn then).
    void frame();

private:
    void finishRun();
    bool createContext();

    int width = 0;
    int height = 0;
    bool followsPage = false;
    bool preserveDrawingBuffer = false;
    bool running = false;
    RunEnd runEnd = RunEnd::ByShow;
    long drawn = 0;
    long context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::function<void(RunEnd)> endHandler;
    std::function<void(bool)> graphicsHandler;
};
