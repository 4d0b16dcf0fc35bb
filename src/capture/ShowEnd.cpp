#include "capture/ShowEnd.h"

#include <climits>

#include "capture/FrameGrid.h"
#include "check/Finding.h"
#include "check/ScriptClock.h"

namespace {

bool pastTheEnd(long long milliseconds, double showEnd) { return scriptClockTime(milliseconds) >= showEnd; }

std::string howLongTheShowRuns(double showEnd) {
    if (showEnd <= 0) return "the show ends at once (no scene is active at 0 s)";
    return "the show runs " + secondsText(showEnd) + " s";
}

// The range as the command line gives it: "--from 97.99 --to 98", "--to 5", or "the show" without either.
std::string rangeText(const CaptureOptions& options) {
    std::string text;
    if (options.fromMS) text = "--from " + secondsText(*options.fromMS / 1000.0);
    if (options.toMS) text += (text.empty() ? "--to " : " --to ") + secondsText(*options.toMS / 1000.0);
    return text.empty() ? "the show" : text;
}

}  // namespace

std::optional<long long> firstMillisecondAt(double showEnd) {
    // The clock never falls, so a binary search finds the first value at or after the end.
    long long low = 0, high = static_cast<long long>(INT_MAX) + 1;
    while (low < high) {
        const long long middle = low + (high - low) / 2;
        if (pastTheEnd(middle, showEnd)) high = middle;
        else low = middle + 1;
    }
    if (low > INT_MAX) return std::nullopt;
    return low;
}

CaptureTimesVerdict checkCaptureTimes(const CaptureOptions& options, std::optional<double> showEnd) {
    CaptureTimesVerdict verdict;
    if (!showEnd) return verdict;
    const std::string length = howLongTheShowRuns(*showEnd);
    for (const StillRequest& still : options.stills)
        if (pastTheEnd(still.timeMS, *showEnd))
            verdict.errors.push_back("still at " + still.seconds + " s (" + still.file + ") is past the end: " + length);
    const bool writesFrames = !options.framesDirectory.empty() || !options.videoFile.empty();
    if (!writesFrames) return verdict;
    if (options.fromMS && *options.fromMS > 0 && pastTheEnd(*options.fromMS, *showEnd)) {
        verdict.errors.push_back("--from " + secondsText(*options.fromMS / 1000.0) + " is past the end: " + length);
        return verdict;
    }
    // The frames written lie on the frame clock between --from and --to, and before the end. A show that ends at
    // once has no frame for any range: the run ends at its first update, as the production does.
    const std::optional<long long> endMS = firstMillisecondAt(*showEnd);
    const bool showHasFrames = !endMS || *endMS > 0;
    long long lastMS = endMS ? *endMS - 1 : INT_MAX;
    const bool endCuts = !options.toMS || *options.toMS > lastMS;
    if (!endCuts) lastMS = *options.toMS;
    if (showHasFrames && gridFramesBetween(options.fps, options.fromMS.value_or(0), lastMS) == 0) {
        verdict.errors.push_back(rangeText(options) + " is shorter than one frame at " + std::to_string(options.fps) +
                                 " fps" + (endCuts ? " before the end: " + length : ""));
    } else if (options.toMS && pastTheEnd(*options.toMS, *showEnd))
        verdict.notices.push_back("--to " + secondsText(*options.toMS / 1000.0) + " is past the end: " + length +
                                  (options.videoFile.empty() ? ", so the frames stop there" : ", so the video stops there"));
    return verdict;
}
