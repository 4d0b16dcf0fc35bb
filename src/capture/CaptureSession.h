// CaptureSession: steers an offscreen run of the production through the music clock and writes its pictures.
//
// The clock follows the production's: frame 0 is drawn after the first update (music just started, script
// time 0); every later frame is preceded by one update at its position: k / fps in whole milliseconds for the
// frame grid, or a still's own time when that comes first (a still on a grid position is that grid frame).
// Frames are drawn in time order and only where the production would draw them, so random numbers drawn
// while drawing follow the production's sequence. The run stops after the last frame that is wanted; the
// production ends it earlier when its script runs out. Frames that are drawn but not written run the scene
// pass only (see setPostProcessingEnabled).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/FrameSink.h"
#include "capture/ProgressBar.h"
#include "toolkit/ofAppOffscreenWindow.h"
#include "toolkit/ofSoundPlayer.h"

class CaptureSession : public ofOffscreenFrameDriver {
public:
    // `frames` (not owned) receives the grid frames within --from and --to; nullptr when none are written.
    CaptureSession(const CaptureOptions& options, ofAppOffscreenWindow& window, FrameSink* frames,
                   std::FILE* errors, ProgressBar* progress = nullptr);
    // Leaves the post-processing chain on again.
    ~CaptureSession() override;

    bool beforeUpdate(int frame) override;
    void frameDrawn(int frame) override;

    // The production's music, whose length (once loaded) gives the progress bar its total.
    void setMusic(const ofSoundPlayer* player) { music = player; }

    // Reports the stills that were never drawn and returns the tool's exit status: 0, or 1 after a missing
    // still or a write failure.
    int finish();

    // Script time of the frame drawn last, in milliseconds.
    int currentPositionMS() const { return currentMS; }
    int stillsWritten() const { return static_cast<int>(nextStill); }
    long framesWritten() const { return written; }

private:
    long gridPositionMS(long k) const { return k * 1000 / options.fps; }
    bool wantsGridFrame(long positionMS) const;
    const unsigned char* readWindowOnce();
    // Whether the frame about to be drawn at currentMS is written anywhere; frames that are not skip the
    // post-processing chain.
    bool currentFrameIsWritten() const;
    long expectedTotalFrames() const;

    CaptureOptions options;
    ofAppOffscreenWindow& window;
    FrameSink* frames;
    std::FILE* errors;
    ProgressBar* progress;

    long nextGridIndex = 1;  // frame 0 is the grid's first frame
    size_t nextStill = 0;
    int currentMS = 0;
    bool currentIsGrid = true;
    bool pixelsRead = false;
    bool failed = false;
    long drawn = 0;
    long written = 0;
    const ofSoundPlayer* music = nullptr;
    std::vector<unsigned char> pixels;
};
