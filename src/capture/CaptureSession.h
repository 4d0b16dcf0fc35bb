// CaptureSession: steers an offscreen run of the production through the music clock and writes its pictures.
//
// The clock follows the production's: frame 0 is drawn after the first update (music just started, script
// time 0); every later frame is preceded by one update at its position: k / fps in whole milliseconds for the
// frame grid, or a still's own time when that comes first (a still on a grid position is that grid frame).
// Frames are stepped in time order and only where the production would draw them, so the random numbers drawn
// while drawing follow the production's sequence. A still between two grid frames is an extra frame: the random
// generator is put back after it, so the grid's frames come out as in a run without the still (drawing reads
// nothing else that a frame leaves behind). Frames that are not written are stepped without their
// picture (ofOffscreenFrameDriver::wantsPicture): everything but the pixels happens, at a small part of the cost.
// The run stops after the last frame that is wanted, or at a stop signal; the production ends it earlier when its
// script runs out.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/FrameSink.h"
#include "capture/ProgressBar.h"
#include "toolkit/app/ofAppOffscreenWindow.h"

class CaptureSession : public ofOffscreenFrameDriver {
public:
    // `frames` (not owned) receives the grid frames within --from and --to; nullptr when none are written.
    // The progress bar (optional) counts the frames written of those to write.
    CaptureSession(const CaptureOptions& options, ofAppOffscreenWindow& window, FrameSink* frames,
                   std::FILE* errors, ProgressBar* progress = nullptr);

    // The first millisecond at which the show has ended (ShowEnd), for the progress bar's total.
    void setShowEnd(std::optional<long long> endMS) { showEnd = endMS; }

    bool beforeUpdate(int frame) override;
    bool wantsPicture(int frame) override;
    void frameDrawn(int frame) override;

    // Completes the output and reports: after a stop signal, what is left of the output (the status is 128 + the
    // signal's number); otherwise the stills never drawn, and on success one summary line per output. Returns
    // the tool's exit status: 0, or 1 after a missing still or a write failure.
    // The summary's time runs from `started` to the end of the encoder's work.
    int finish(std::chrono::steady_clock::time_point started);

    // Script time of the frame stepped last, in milliseconds.
    int currentPositionMS() const { return currentMS; }
    int stillsWritten() const { return static_cast<int>(nextStill); }
    long framesWritten() const { return written; }

private:
    long gridPositionMS(long k) const { return k * 1000 / options.fps; }
    bool wantsGridFrame(long positionMS) const;
    bool inRange() const;
    // Whether the frame about to be drawn at currentMS is written anywhere.
    bool currentFrameIsWritten() const;
    const unsigned char* readWindowOnce();
    long framesToWrite() const;

    CaptureOptions options;
    ofAppOffscreenWindow& window;
    FrameSink* frames;
    std::FILE* errors;
    ProgressBar* progress;
    std::optional<long long> showEnd;

    long nextGridIndex = 1;  // frame 0 is the grid's first frame
    size_t nextStill = 0;
    int currentMS = 0;
    bool currentIsGrid = true;
    unsigned int gridRandomState = 0;  // the generator before an extra (off-grid) frame, put back after it
    bool pixelsRead = false;
    bool failed = false;
    int stoppedBy = 0;  // the stop signal that ended the run, or 0
    long written = 0;
    std::vector<unsigned char> pixels;
};
