#include "app/StageScale.h"

#include <algorithm>
#include <cmath>

#include "app/PostProcessing.h"
#include "toolkit/utils/ofCNumber.h"

std::optional<StageScaleRequest> parseStageScale(const std::string& text) {
    if (text == "auto") return StageScaleRequest{StageScaleRequest::Kind::Auto, 1};
    if (text == "native") return StageScaleRequest{StageScaleRequest::Kind::Native, 1};
    // Plain decimals only: no sign, space, exponent or hexadecimal, read with a point whatever the locale.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const float value = ofStrtofC(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !(value >= 1 && value <= maxStageScale)) return std::nullopt;
    return StageScaleRequest{StageScaleRequest::Kind::Fixed, value};
}

float nativeStageScale(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return 1;
    const OutputRect picture = letterboxRect(outputWidth, outputHeight);
    return std::clamp(picture.h / stageHeight, 1.0f, maxStageScale);
}

AutoStageScale::AutoStageScale(float nativeScale, double framePeriod)
    : native(std::clamp(nativeScale, 1.0f, maxStageScale)), period(framePeriod > 0 ? framePeriod : 1.0 / 60) {
    // Nothing to choose between: the frames need not be timed at all.
    if (native == 1) phase = Phase::Settled;
}

float AutoStageScale::scaleWithin(double frameSeconds, float atScale) const {
    // A frame's cost taken as growing with its pixels, the square of the scale: more than it does (the glow's
    // passes keep their 960 by 720), so the choice errs toward smoothness.
    if (!(frameSeconds > 0)) return native;
    const double fit = atScale * std::sqrt(budgetShare * period / frameSeconds);
    if (fit >= native) return native;
    // Quarter steps below the native scale, so that nearly equal figures give the same buffers.
    return std::max(1.0f, static_cast<float>(std::floor(fit * 4) / 4));
}

float AutoStageScale::scaleFor(const StageMoment& moment) {
    if (phase != Phase::Waiting) return current;
    // In the dark, or on the first frame of a new set of scenes, there is no picture before it to compare with;
    // a change of sharpness in the middle of a lit scene would be seen as a jump.
    if (moment.fade <= darkFade || moment.cut || waited >= maxWaitSeconds) {
        current = pending;
        phase = Phase::Settled;
    }
    return current;
}

bool AutoStageScale::frameDone(double work, double interval) {
    if (phase == Phase::Settled) return false;
    if (phase == Phase::Waiting) {
        waited += interval;
        return false;
    }
    if (skipped < settlingFrames) {
        ++skipped;
        return false;
    }
    elapsed += interval;
    samples.push_back(phase == Phase::Measuring ? work : interval);
    const double span = phase == Phase::Measuring ? measureSeconds : watchSeconds;
    if (elapsed < span) return false;

    const float before = current;
    if (phase == Phase::Measuring) {
        // The median: one frame held up by the system does not decide the run's sharpness.
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        current = scaleWithin(samples[samples.size() / 2], 1);
        phase = current > 1 ? Phase::Watching : Phase::Settled;
    } else {
        const auto missed = std::count_if(samples.begin(), samples.end(),
                                          [&](double seconds) { return seconds > missedPeriods * period; });
        if (missed < missedShare * static_cast<double>(samples.size())) {
            // Held: the window slides on, one frame at a time.
            elapsed -= samples.front();
            samples.erase(samples.begin());
            return false;
        }
        double sum = 0;
        for (double seconds : samples) sum += seconds;
        pending = std::min(current, scaleWithin(sum / static_cast<double>(samples.size()), current));
        if (pending == current) pending = std::max(1.0f, current - 0.25f);
        // From here the frames are only counted: the lowering lands in scaleFor at the first good moment.
        phase = Phase::Waiting;
        waited = 0;
    }
    samples.clear();
    elapsed = 0;
    skipped = 0;
    return current != before;
}
