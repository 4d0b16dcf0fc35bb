/*
 * Chooses the script time of each frame and delivers the drawn picture to still files and to the
 * frame sink. beforeUpdate merges two rising series, the frame grid and the list of stills, by
 * taking the earlier time; wantsPicture and frameDrawn then act on the position it left in
 * currentMS and currentIsGrid. The callbacks therefore have to come in that order for each frame,
 * and finish belongs after the run.
 */
#include "capture/CaptureSession.h"

#include <algorithm>

#include "capture/CaptureSummary.h"
#include "capture/FrameBars.h"
#include "capture/FrameGrid.h"
#include "capture/PngWriter.h"
#include "capture/StopSignals.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "toolkit/utils/ofRandom.h"

// The options are copied, but the window, sink, error stream and progress bar are only referred to
// and must outlive the session. Position 0 matches the members' starting values, which describe
// frame 0.
CaptureSession::CaptureSession(const CaptureOptions& captureOptions, ofAppOffscreenWindow& offscreen,
                               FrameSink* frameSink, std::FILE* errorOutput, ProgressBar* progressBar)
    : options(captureOptions), window(offscreen), frames(frameSink), errors(errorOutput), progress(progressBar) {
    pixels.resize(static_cast<size_t>(options.width) * static_cast<size_t>(options.height) * 3);
    ofSoundSetManualPositionMS(0);
}

// Both bounds are inclusive, and a bound that was not given leaves its side open.
bool CaptureSession::inRange() const {
    return (!options.fromMS || currentMS >= *options.fromMS) && (!options.toMS || currentMS <= *options.toMS);
}

// Has to agree with the conditions in frameDrawn: a frame reported as unwanted is stepped without
// its picture, so there would be nothing to read for it.
bool CaptureSession::currentFrameIsWritten() const {
    const bool still = nextStill < options.stills.size() && options.stills[nextStill].timeMS == currentMS;
    return still || (frames != nullptr && currentIsGrid && inRange());
}

bool CaptureSession::wantsGridFrame(long positionMS) const {
    if (options.toMS && positionMS > *options.toMS) return false;
    // Grid frames are stepped for the sequence, and before the last still so the run reaches it the way the
    // production would.
    return frames != nullptr || nextStill < options.stills.size();
}

bool CaptureSession::beforeUpdate(int) {
    if (failed) return false;
    // Checked between frames, so a stop does not cut a frame in half.
    if (const int signal = stopSignal(); signal != 0) {
        stoppedBy = signal;
        return false;
    }
    const long gridMS = gridPositionMS(nextGridIndex);
    const bool gridWanted = wantsGridFrame(gridMS);
    const bool stillLeft = nextStill < options.stills.size();
    const long stillMS = stillLeft ? options.stills[nextStill].timeMS : 0;
    // At 30 fps with a still at 50 ms, the grid's next position after 33 is 66, so 50 goes first
    // as an extra frame and 66 follows on the next call.
    if (stillLeft && (!gridWanted || stillMS <= gridMS)) {
        // Stills beyond --to are never drawn; finish names them.
        if (options.toMS && stillMS > *options.toMS) return false;
        currentMS = static_cast<int>(stillMS);
        currentIsGrid = stillMS == gridMS;
        // A still on a grid position uses up that grid frame; otherwise the same time would be
        // stepped twice.
        if (currentIsGrid) ++nextGridIndex;
        else gridRandomState = ofRandomState();
    } else if (gridWanted) {
        currentMS = static_cast<int>(gridMS);
        currentIsGrid = true;
        ++nextGridIndex;
    } else {
        return false;
    }
    ofSoundSetManualPositionMS(currentMS);
    return true;
}

bool CaptureSession::wantsPicture(int) { return currentFrameIsWritten(); }

// Reads the window at most once per frame, since several stills and the sink may share one
// picture. The bars are painted into that shared copy, and the next frame's read overwrites it.
const unsigned char* CaptureSession::readWindowOnce() {
    if (!pixelsRead) {
        window.readPixels(pixels.data());
        if (options.bars) paintBars(pixels.data(), options.width, options.height, *options.bars);
        pixelsRead = true;
    }
    return pixels.data();
}

void CaptureSession::frameDrawn(int) {
    pixelsRead = false;
    // The grid goes on as if the extra frame had not been drawn.
    if (!currentIsGrid) ofSeedRandom(gridRandomState);
    // A loop, because stills with equal times all take this one frame.
    while (!failed && nextStill < options.stills.size() && options.stills[nextStill].timeMS == currentMS) {
        const StillRequest& still = options.stills[nextStill];
        std::string error;
        if (!writePng(still.file, readWindowOnce(), options.width, options.height, error)) {
            std::fprintf(errors, "lumaret-capture: could not write %s: %s\n", still.file.c_str(), error.c_str());
            failed = true;
        }
        ++nextStill;
    }
    if (!failed && frames != nullptr && currentIsGrid && inRange()) {
        if (frames->consume(readWindowOnce(), options.width, options.height)) {
            ++written;
            // A sink may refuse a frame because the run is being stopped; with a signal pending,
            // that counts as a stop and not as a failure.
            if (progress != nullptr) progress->update(written, framesToWrite());
        } else if (const int signal = stopSignal(); signal != 0) {
            stoppedBy = signal;
        } else {
            failed = true;  // the sink has said why
        }
    }
}

long CaptureSession::framesToWrite() const {
    if (!showEnd) return 0;
    // showEnd is the first millisecond without a picture, so an end at 10,000 makes 9,999 the last
    // one; a --to of 5,000 lowers it to 5,000. With no known end the total is 0.
    long long last = *showEnd - 1;
    if (options.toMS) last = std::min<long long>(last, *options.toMS);
    return gridFramesBetween(options.fps, options.fromMS.value_or(0), last);
}

int CaptureSession::finish(std::chrono::steady_clock::time_point started) {
    if (progress != nullptr) progress->finish();
    // Asked again because a signal may have arrived after the last beforeUpdate.
    if (stoppedBy == 0) stoppedBy = stopSignal();
    if (stoppedBy != 0) {
        std::string line = std::string("lumaret-capture: stopped by ") + stopSignalName(stoppedBy);
        if (frames != nullptr) line += ": " + frames->abandon();
        if (!options.stills.empty())
            line += (frames != nullptr ? "; " : ": ") + std::to_string(nextStill) + " of " +
                    std::to_string(options.stills.size()) + " stills written";
        std::fprintf(errors, "%s\n", line.c_str());
        // The shell's convention for a signal: SIGINT is 2, which gives 130.
        return 128 + stoppedBy;
    }
    // The sink is completed only after a run without failure, and its own failure also turns the
    // status into 1.
    if (!failed && frames != nullptr && !frames->finish()) failed = true;  // the sink has said why
    bool missing = false;
    for (size_t i = nextStill; i < options.stills.size(); ++i) {
        const StillRequest& still = options.stills[i];
        std::fprintf(errors, "lumaret-capture: still at %s s (%s) not reached: the run ended before it\n",
                     still.seconds.c_str(), still.file.c_str());
        missing = true;
    }
    // A still that was not reached fails the whole run, even when the sequence was completed, and
    // no summary is printed.
    if (failed || missing) return 1;
    const double elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (frames != nullptr)
        std::fprintf(errors, "%s\n",
                     sequenceSummary(frames->describe(), written, options.fps, options.width, options.height,
                                     elapsedSeconds).c_str());
    if (!options.stills.empty())
        std::fprintf(errors, "%s\n", stillsSummary(options.stills, options.width, options.height, elapsedSeconds).c_str());
    return 0;
}
