// TimelineDrawing: draws the timeline strip (Timeline) over the bottom of the window, in window pixels, after the
// picture and the overlay are finished; the show's pixels above the strip are never touched.
//
// From the top: a line of text (what the mouse points at, or that the strip is stale), the ruler (seconds, or bars
// and beats with a tempo), the scenes as bars on their rows (named where there is room; those at the playhead
// lit), the objects of the scenes at the playhead as marks by kind (timelineKeyHelp), the checker's findings
// (errors red, warnings yellow); across them the loop as a band with its two ends and the playhead in red.
// Everything of one colour is drawn in one go (ofDrawTriangles, ofDrawLines): a script of hundreds of scenes costs
// a few draws a frame. The pieces are gathered into buffers that keep their size, so a frame allocates nothing once
// they have grown.
#pragma once

#include <array>
#include <vector>

#include "preview/Timeline.h"
#include "toolkit/utils/ofVec.h"

class OverlayText;
class VectorFont;

// The key of the object marks, for --help.
const char* timelineKeyHelp();

class TimelineDrawing {
public:
    void draw(const Timeline& timeline, int timeMS, const PreviewLoop& loop, double bpm, const OverlayText& text,
              const VectorFont* showFont);

    enum Paint {
        Shade, LoopBand,  // blended over the picture
        BarEven, BarOdd, BarLit, BarName, LitName, MinorTick, MajorTick, RulerLabel, ObjectSpan,
        CameraMark, LaunchMark, FadeMark, ShakeMark, TextMark, PictureMark, ErrorMark, WarningMark,
        LoopEnd, Playhead, Words, StaleWords, paintCount
    };

private:
    struct Pieces {
        std::vector<ofVec3f> triangles;
        std::vector<ofVec3f> lines;
    };
    void rect(Paint paint, float x, float y, float w, float h);
    void line(Paint paint, float x0, float y0, float x1, float y1);
    void mark(TimelineKind kind, float x, float y, float size);

    std::array<Pieces, paintCount> pieces;
    std::vector<TimelineTick> ticks;
};
