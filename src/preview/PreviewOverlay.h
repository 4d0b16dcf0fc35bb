// PreviewOverlay: what the preview tells the author over the picture, and its drawing.
//
// The lines (overlayLines, pure): the script time (m:ss.mmm), playing or paused, frames per second, the bar and
// beat when a tempo is known; the scenes that run; the loop; the checker's findings (their count and the first
// two, errors first, or what the checker says when it finds nothing to check); after a failed load, what failed
// and where; and a finding under the mouse on the strip, whole. drawOverlay puts them at the window's top-left
// corner on a dark band, in window pixels (OverlayText), after the picture is finished, each wrapped to the
// window's width so that no message loses its end.
#pragma once

#include <string>
#include <vector>

#include "preview/PreviewClock.h"
#include "timeline/MusicTempo.h"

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
    MusicTempo tempo;                        // unknown: no bar and beat
    std::vector<std::string> runningScenes;  // as sceneLabel gives them
    PreviewLoop loop;
    size_t errorCount = 0;                   // the checker's findings of each severity
    size_t warningCount = 0;
    std::vector<std::string> findings;       // the first few, as the checker writes them
    std::string cannotCheck;                 // what the checker says when there is nothing to check
    std::string hovered;                     // the finding under the mouse on the strip, whole
    std::vector<std::string> failure;        // the problems of a failed load, formatted
    bool keptLastGood = false;               // the failure left the last good show on screen
};

// "1:02.345": minutes, seconds and milliseconds of `ms`.
std::string clockText(int ms);
// "bar 9 beat 3": the bar and the beat it is in, at `tempo`, both counted from 1 at its first beat.
std::string barBeatText(int ms, const MusicTempo& tempo);
// "4 world", or "4" when the scene has no name of its own; `index` counts from 1 in document order.
std::string sceneLabel(int index, const std::string& name);

std::vector<OverlayLine> overlayLines(const OverlayFacts& facts);

// `lines` with each one longer than `fit` characters broken into lines that fit, at a blank where there is one in
// the line's second half; the lines that continue one are indented by four blanks, in its tone.
std::vector<OverlayLine> wrapOverlayLines(const std::vector<OverlayLine>& lines, size_t fit);

// Draws `lines` into a window of `windowWidth` pixels, wrapped to its width.
void drawOverlay(const std::vector<OverlayLine>& lines, const OverlayText& text, const VectorFont* showFont,
                 int windowWidth);
