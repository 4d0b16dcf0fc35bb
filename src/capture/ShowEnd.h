// ShowEnd: what the end of the show means for the times of a capture, so that a time the run can never reach
// fails before anything is rendered.
//
// The show ends at the first value of the script clock (whole milliseconds divided by 1000, as 32-bit floats) at
// which no scene is active; the checker finds it when it loads the show (ShowSummary::seconds). A capture time
// in milliseconds is past the end when the clock's value there is at or after it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"

struct CaptureTimesVerdict {
    std::vector<std::string> errors;   // times the run never reaches: the capture fails before it renders
    std::vector<std::string> notices;  // times past the end that only cut the capture short
};

// Stills at or past the end, a --from at or past it, and a range of frames that holds no frame of the clock
// before the end (shorter than one frame, such as --from 97.99 --to 98 at 60 fps in a show of 98 s) are errors,
// except in a show that ends at once, whose run ends at its first update whatever the range;
// a --to past the end is a notice (the frames or the video stop at the end). `showEnd` in seconds; none when unknown.
CaptureTimesVerdict checkCaptureTimes(const CaptureOptions& options, std::optional<double> showEnd);

// The first millisecond at which the clock has reached `showEnd`; none past the clock's range.
std::optional<long long> firstMillisecondAt(double showEnd);
