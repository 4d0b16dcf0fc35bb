/*
 * Builds the closing lines from plain values, with no state or output of its own; both summaries
 * end in the elapsed time as elapsedText words it.
 */
#include "capture/CaptureSummary.h"

#include <cmath>
#include <cstdio>

namespace {
std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
}  // namespace

std::string elapsedText(double seconds) {
    char text[48];
    // From 9.95 up, one decimal would round to "10.0 s", so such times go to whole seconds.
    if (seconds < 9.95) {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    } else {
        // Rounding comes before the split into minutes, so 59.6 becomes 60 and reads "1 min 0 s",
        // never "60 s".
        const long whole = std::lround(seconds);
        if (whole < 60) std::snprintf(text, sizeof text, "%ld s", whole);
        else std::snprintf(text, sizeof text, "%ld min %ld s", whole / 60, whole % 60);
    }
    return text;
}

std::string sequenceSummary(const std::string& written, long frames, int fps, int width, int height,
                            double elapsedSeconds) {
    char length[32];
    // The cast keeps the fraction: 301 frames at 30 fps give 10.03, not 10.
    std::snprintf(length, sizeof length, "%.2f s", static_cast<double>(frames) / fps);
    return "wrote " + written + ": " + std::to_string(frames) + (frames == 1 ? " frame, " : " frames, ") + length +
           ", " + sizeText(width, height) + " at " + std::to_string(fps) + " fps, in " + elapsedText(elapsedSeconds);
}

std::string stillsSummary(const std::vector<StillRequest>& stills, int width, int height, double elapsedSeconds) {
    std::string line = "wrote ";
    for (size_t i = 0; i < stills.size(); ++i) {
        if (i > 0) line += ", ";
        line += stills[i].file + " (" + stills[i].seconds + " s)";
    }
    return line + ": " + sizeText(width, height) + ", in " + elapsedText(elapsedSeconds);
}
