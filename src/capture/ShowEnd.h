// ShowEnd: where the show ends, known as soon as its script is loaded, and what that means for the times of a
// capture, so that a time the run can never reach fails before anything is rendered.
//
// The script clock shows whole milliseconds divided by 1000 as 32-bit floats; the production's update ends the
// run at the first of those moments at which no scene is active. That moment is the show's end (a gap between
// scenes ends the show there).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureOptions.h"

class SceneList;

// The first millisecond of the script clock at which no scene of `script` is active; none when the script runs
// beyond the clock's range.
std::optional<long long> showEndMS(const SceneList& script);

struct CaptureTimesVerdict {
    std::vector<std::string> errors;   // times the run never reaches: the capture fails before it renders
    std::vector<std::string> notices;  // times past the end that only cut the capture short
};

// Stills at or past the end and a --from at or past it are errors; a --to past the end is a notice (the frames
// or the video stop at the end).
CaptureTimesVerdict checkCaptureTimes(const CaptureOptions& options, std::optional<long long> endMS);
