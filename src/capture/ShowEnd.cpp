#include "capture/ShowEnd.h"

#include <climits>

#include "check/Finding.h"
#include "check/ScriptClock.h"

namespace {

bool pastTheEnd(long long milliseconds, double showEnd) { return scriptClockTime(milliseconds) >= showEnd; }

std::string howLongTheShowRuns(double showEnd) {
    if (showEnd <= 0) return "the show ends at once (no scene is active at 0 s)";
    return "the show runs " + secondsText(showEnd) + " s";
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
    if (writesFrames && options.fromMS && *options.fromMS > 0 && pastTheEnd(*options.fromMS, *showEnd))
        verdict.errors.push_back("--from " + secondsText(*options.fromMS / 1000.0) + " is past the end: " + length);
    else if (writesFrames && options.toMS && pastTheEnd(*options.toMS, *showEnd))
        verdict.notices.push_back("--to " + secondsText(*options.toMS / 1000.0) + " is past the end: " + length +
                                  (options.videoFile.empty() ? ", so the frames stop there" : ", so the video stops there"));
    return verdict;
}
