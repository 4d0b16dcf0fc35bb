#include "capture/CaptureSession.h"

#include <algorithm>

#include "app/PostProcessing.h"
#include "capture/PngWriter.h"
#include "toolkit/ofSoundPlayer.h"

CaptureSession::CaptureSession(const CaptureOptions& captureOptions, ofAppOffscreenWindow& offscreen,
                               FrameSink* frameSink, std::FILE* errorOutput, ProgressBar* progressBar)
    : options(captureOptions), window(offscreen), frames(frameSink), errors(errorOutput), progress(progressBar) {
    pixels.resize(static_cast<size_t>(options.width) * static_cast<size_t>(options.height) * 3);
    ofSoundSetManualPositionMS(0);
    setPostProcessingEnabled(currentFrameIsWritten());
}

CaptureSession::~CaptureSession() { setPostProcessingEnabled(true); }

bool CaptureSession::currentFrameIsWritten() const {
    const bool still = nextStill < options.stills.size() && options.stills[nextStill].timeMS == currentMS;
    const bool inRange = (!options.fromMS || currentMS >= *options.fromMS) && (!options.toMS || currentMS <= *options.toMS);
    return still || (frames != nullptr && currentIsGrid && inRange);
}

bool CaptureSession::wantsGridFrame(long positionMS) const {
    if (options.toMS && positionMS > *options.toMS) return false;
    // Grid frames are drawn for the sequence, and before the last still so the run reaches it the way the
    // production would; with nothing to write at all the whole script runs.
    const bool stillsLeft = nextStill < options.stills.size();
    const bool writesNothing = frames == nullptr && options.stills.empty();
    return frames != nullptr || stillsLeft || writesNothing;
}

bool CaptureSession::beforeUpdate(int) {
    if (failed) return false;
    const long gridMS = gridPositionMS(nextGridIndex);
    const bool gridWanted = wantsGridFrame(gridMS);
    const bool stillLeft = nextStill < options.stills.size();
    const long stillMS = stillLeft ? options.stills[nextStill].timeMS : 0;
    if (stillLeft && (!gridWanted || stillMS <= gridMS)) {
        // Stills beyond --to are never drawn; finish names them.
        if (options.toMS && stillMS > *options.toMS) return false;
        currentMS = static_cast<int>(stillMS);
        currentIsGrid = stillMS == gridMS;
        if (currentIsGrid) ++nextGridIndex;
    } else if (gridWanted) {
        currentMS = static_cast<int>(gridMS);
        currentIsGrid = true;
        ++nextGridIndex;
    } else {
        return false;
    }
    ofSoundSetManualPositionMS(currentMS);
    setPostProcessingEnabled(currentFrameIsWritten());
    return true;
}

const unsigned char* CaptureSession::readWindowOnce() {
    if (!pixelsRead) {
        window.readPixels(pixels.data());
        pixelsRead = true;
    }
    return pixels.data();
}

void CaptureSession::frameDrawn(int) {
    pixelsRead = false;
    ++drawn;
    while (!failed && nextStill < options.stills.size() && options.stills[nextStill].timeMS == currentMS) {
        const StillRequest& still = options.stills[nextStill];
        std::string error;
        if (!writePng(still.file, readWindowOnce(), options.width, options.height, error)) {
            std::fprintf(errors, "lumaret-capture: could not write %s: %s\n", still.file.c_str(), error.c_str());
            failed = true;
        }
        ++nextStill;
    }
    const bool inRange = (!options.fromMS || currentMS >= *options.fromMS) && (!options.toMS || currentMS <= *options.toMS);
    if (!failed && frames != nullptr && currentIsGrid && inRange) {
        if (frames->consume(readWindowOnce(), options.width, options.height)) {
            ++written;
        } else {
            std::fprintf(errors, "lumaret-capture: could not write %s\n", frames->describe());
            failed = true;
        }
    }
    if (progress != nullptr) progress->update(drawn, expectedTotalFrames());
}

long CaptureSession::expectedTotalFrames() const {
    long endMS = music != nullptr ? static_cast<long>(music->getDurationSeconds() * 1000) : 0;
    if (frames == nullptr && !options.stills.empty()) endMS = options.stills.back().timeMS;
    if (options.toMS) endMS = endMS > 0 ? std::min<long>(endMS, *options.toMS) : *options.toMS;
    if (endMS <= 0) return 0;
    return endMS * options.fps / 1000 + 1;
}

int CaptureSession::finish() {
    if (progress != nullptr) progress->finish();
    if (frames != nullptr && !frames->finish()) {
        std::fprintf(errors, "lumaret-capture: could not finish %s\n", frames->describe());
        failed = true;
    }
    bool missing = false;
    for (size_t i = nextStill; i < options.stills.size(); ++i) {
        const StillRequest& still = options.stills[i];
        std::fprintf(errors, "lumaret-capture: still at %s s (%s) not reached: the run ended before it\n",
                     still.seconds.c_str(), still.file.c_str());
        missing = true;
    }
    return failed || missing ? 1 : 0;
}
