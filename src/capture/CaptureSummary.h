// CaptureSummary: the closing line of a capture that succeeded, printed whether or not a terminal shows the
// progress bar, so that a log tells what was written, how long it runs and how long it took.
#pragma once

#include <string>
#include <vector>

#include "capture/CaptureOptions.h"

// "wrote clip.mp4: 301 frames, 10.03 s, 960x720 at 30 fps, in 42 s".
std::string sequenceSummary(const std::string& written, long frames, int fps, int width, int height,
                            double elapsedSeconds);

// "wrote europe.png (57 s), accent.png (70 s): 960x720, in 1.2 s".
std::string stillsSummary(const std::vector<StillRequest>& stills, int width, int height, double elapsedSeconds);

// A duration for people: "0.8 s", "42 s", "12 min 36 s".
std::string elapsedText(double seconds);
