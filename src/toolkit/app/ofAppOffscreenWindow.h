// ofAppOffscreenWindow: the window backend without a display, for the capture tool and render tests.
//
// Its "window" is a frame buffer of the size given to setupOpenGL, drawn by the runner exactly as a real
// window would be, and read back with readPixels as RGB bytes, top row first. The GL context is created
// once per process: EGL on Mesa's surfaceless platform, desktop GL compatibility profile, software rendering
// (llvmpipe), no display needed. Calling setupOpenGL again keeps the context and remakes the frame buffer.
// ofExit is caught: the run stops and runApp returns the status instead of ending the process. There is no user to
// press keys or move a mouse: a test feeds them during the run through the runner (ofRunnerKeyPressed,
// ofRunnerMousePressed...), as a real window's callbacks do.
// Failure: a context that cannot be created is logged at fatal level and the process ends with status 1.
#pragma once

#include <vector>

#include "toolkit/app/ofAppBaseWindow.h"

// Steers an offscreen run frame by frame (the capture tool sets the music clock here and writes frames).
class ofOffscreenFrameDriver {
public:
    virtual ~ofOffscreenFrameDriver() = default;
    // Before the update that precedes frame `frame` (1, 2, ...; frame 0 follows the runner's setup update).
    // Return false to stop the run here, without another update.
    virtual bool beforeUpdate(int frame) = 0;
    // Asked after that update (for frame 0, after the runner's set-up): whether frame `frame` needs its picture.
    // A frame without one runs the app's draw with drawing paused (ofDrawingPause): everything a drawn frame
    // does but its pixels, so later frames come out as if it had been drawn, at a small part of the cost.
    virtual bool wantsPicture(int /*frame*/) { return true; }
    // Frame `frame` has been drawn (with its picture when wanted, which can then be read back).
    virtual void frameDrawn(int frame) = 0;
};

class ofAppOffscreenWindow : public ofAppBaseWindow {
public:
    ofAppOffscreenWindow() = default;
    ~ofAppOffscreenWindow() override;

    void setupOpenGL(int w, int h, ofWindowMode mode) override;
    int runApp(ofBaseApp& app) override;
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    unsigned int getFramebuffer() const override { return framebuffer; }
    bool onExit(int status) override;

    // Drives the frames of runApp (not owned; nullptr runs until the app ends or the frame limit).
    void setFrameDriver(ofOffscreenFrameDriver* driver) { frameDriver = driver; }
    // Most frames runApp draws before it stops with status 0; below 0: no limit.
    void setMaxFrames(int frames) { maxFrames = frames; }
    // Frames drawn by the latest runApp.
    int getFramesDrawn() const { return framesDrawn; }

    // Copies the window picture into `rgb` (width × height × 3 bytes), top row first.
    void readPixels(unsigned char* rgb);
    std::vector<unsigned char> readPixels();

private:
    int width = 0;
    int height = 0;
    unsigned int framebuffer = 0;
    unsigned int colourRenderbuffer = 0;
    ofOffscreenFrameDriver* frameDriver = nullptr;
    int maxFrames = -1;
    int framesDrawn = 0;
    std::vector<unsigned char> rowScratch;
};

// Creates the process's offscreen GL context and makes it current; true when it exists. Safe to call again; false
// for good once the context has ended.
bool ofOffscreenContextCreate();
// Ends the process's offscreen GL for good, before the process exits: the context is released, and GL objects
// still alive (a static window, the app the runner holds) let go of their names without a GL call when they are
// destroyed, since the driver frees them with the context. The display is left to the process's end (terminating
// it unloads the driver, whose own allocations a leak checker then reports). A program calls it before returning
// from main: some drivers (Debian 11's Mesa) tear themselves down during exit() before static objects are
// destroyed, and a GL call then aborts the process.
void ofOffscreenContextEnd();
