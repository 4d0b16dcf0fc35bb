// PreviewOverlay: what the preview tells the author over the picture, and its drawing.
//
// The lines (overlayLines, pure): the script time (m:ss.mmm), playing or paused, frames per second, the bar and
// beat when a tempo is known; the scenes that run; the loop; the checker's findings (their count and the first
// two, errors first); and, after a failed load, what failed and where. drawOverlay puts them at the window's top-left corner on a
// dark band, in window pixels (OverlayText), after the picture is finished.
#pragma once

#include <string>
#include <vector>

#include "preview/PreviewClock.h"

class OverlayText;
class VectorFont;

enum class OverlayTone { Plain, Finding, Failure };

struct OverlayLine {
    std::string text;
    OverlayTone tone = OverlayTone::Plain;
    bool operator==(const OverlayLine&) const = default;
};

struct OverlayFacts {
    int timeMS = 0;
    bool paused = false;
    float framesPerSecond = 0;
    double bpm = 0;                          // 0: no bar and beat
    std::vector<std::string> runningScenes;  // as sceneLabel gives them
    PreviewLoop loop;
    size_t errorCount = 0;                   // the checker's findings of each severity
    size_t warningCount = 0;
    std::vector<std::string> findings;       // the first few, as the checker writes them
    std::vector<std::string> failure;        // the problems of a failed load, formatted
    bool keptLastGood = false;               // the failure left the last good show on screen
};

// "1:02.345": minutes, seconds and milliseconds of `ms`.
std::string clockText(int ms);
// "bar 9 beat 3": bars of four beats at `bpm`, both counted from 1 at time 0.
std::string barBeatText(int ms, double bpm);
// "4 world", or "4" when the scene has no name of its own; `index` counts from 1 in document order.
std::string sceneLabel(int index, const std::string& name);

std::vector<OverlayLine> overlayLines(const OverlayFacts& facts);

// Draws `lines` into a window of `windowWidth` pixels; lines too long for it end in "...".
void drawOverlay(const std::vector<OverlayLine>& lines, const OverlayText& text, const VectorFont* showFont,
                 int windowWidth);
