#include "capture/ShowEnd.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>
#include <vector>

#include "check/Finding.h"
#include "check/ScriptClock.h"
#include "timeline/SceneList.h"

namespace {

// The first millisecond whose clock value is at least `t` (the clock never falls, so a binary search finds it);
// INT_MAX + 1 when there is none.
long long firstMillisecondFrom(float t) {
    long long low = 0, high = static_cast<long long>(INT_MAX) + 1;
    while (low < high) {
        const long long middle = low + (high - low) / 2;
        if (scriptClockTime(middle) >= t) high = middle;
        else low = middle + 1;
    }
    return low;
}

std::string howLongTheShowRuns(long long endMS) {
    if (endMS == 0) return "the show ends at once (no scene is active at 0 s)";
    return "the show runs " + secondsText(static_cast<double>(endMS) / 1000.0) + " s";
}

}  // namespace

std::optional<long long> showEndMS(const SceneList& script) {
    // Each scene is active over [start, start + length) of the clock's values, in 32-bit floats as Scene computes
    // it; a NaN or empty window never is.
    std::vector<std::pair<float, float>> windows;
    for (const auto& scene : script.scenes) {
        const float start = scene->startTime;
        const float end = scene->startTime + scene->length;
        if (start < end) windows.emplace_back(start, end);
    }
    std::sort(windows.begin(), windows.end());
    // A sweep in start order: `reach` is the latest end of the windows begun by the clock's value, so the clock is
    // covered while it stays below `reach`; past it, the next value to look at is the first one at `reach`.
    float reach = -std::numeric_limits<float>::infinity();
    size_t begun = 0;
    long long ms = 0;
    while (ms <= INT_MAX) {
        const float t = scriptClockTime(ms);
        while (begun < windows.size() && windows[begun].first <= t) reach = std::max(reach, windows[begun++].second);
        if (!(t < reach)) return ms;
        ms = std::max(ms + 1, firstMillisecondFrom(reach));
    }
    return std::nullopt;
}

CaptureTimesVerdict checkCaptureTimes(const CaptureOptions& options, std::optional<long long> endMS) {
    CaptureTimesVerdict verdict;
    if (!endMS) return verdict;
    const std::string length = howLongTheShowRuns(*endMS);
    for (const StillRequest& still : options.stills)
        if (still.timeMS >= *endMS)
            verdict.errors.push_back("still at " + still.seconds + " s (" + still.file + ") is past the end: " + length);
    const bool writesFrames = !options.framesDirectory.empty() || !options.videoFile.empty();
    if (writesFrames && options.fromMS && *options.fromMS >= *endMS && *options.fromMS > 0)
        verdict.errors.push_back("--from " + secondsText(*options.fromMS / 1000.0) + " is past the end: " + length);
    else if (writesFrames && options.toMS && *options.toMS >= *endMS)
        verdict.notices.push_back("--to " + secondsText(*options.toMS / 1000.0) + " is past the end: " + length +
                                  (options.videoFile.empty() ? ", so the frames stop there" : ", so the video stops there"));
    return verdict;
}
