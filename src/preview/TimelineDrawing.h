// TimelineDrawing: draws the timeline strip (Timeline) over the bottom of the window, in window pixels, after the
// picture and the overlay are finished; the show's pixels above the strip are never touched.
//
// From the top: a line of text (what the mouse points at or a retime being dragged, after a notice or that the
// strip is stale), the ruler (seconds, or bars and beats with a tempo, the beat grid under everything), the scenes
// as bars on their rows (named where there is room; those at the playhead lit; a thumb at the right when the rows
// scroll), the objects of each scene at the playhead on a row of their own as marks by kind (timelineKeyHelp; a
// glide as one bar with its easing's curve), the checker's findings (errors red, warnings yellow); across them the
// loop as a band with its two ends, a dragged retime's outline and the playhead in red.
// Everything of one colour is drawn in one go (ofDrawTriangles, ofDrawLines), and all that stands still (the ruler,
// the bars, the marks, the text) is gathered again only when it changes (a load, the view, the scenes at the
// playhead, the hover) and, once it has stood still for a frame, kept in a frame buffer of the strip's size: a frame
// then draws the shade, the loop, that buffer and the playhead, five draws however long the script; while it keeps
// changing (scrubbing, zooming) it is drawn straight into the window, a draw per colour. The pieces are gathered into buffers that keep their size, so a frame
// allocates nothing once they have grown.
#pragma once

#include <array>
#include <vector>

#include "preview/Timeline.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/utils/ofVec.h"

class OverlayText;
class VectorFont;

// The key of the object marks, for --help.
const char* timelineKeyHelp();

class TimelineDrawing {
public:
    void draw(const Timeline& timeline, int timeMS, const PreviewLoop& loop, const OverlayText& text,
              const VectorFont* showFont);
    // How many times the still part has been gathered anew so far.
    long stillDraws() const { return gatherCount; }

    enum Paint {
        Shade, LoopBand,  // blended over the picture, every frame
        GridBeat, GridBar,              // still: the beat grid under everything
        Bar, BarLit, Light, Dark, Dim,  // bars; names, ticks, labels and words; names on lit bars; minor lines
        CameraMark, LaunchMark, FadeMark, ShakeMark, TextMark, PictureMark, ErrorMark, WarningMark, StaleWords,
        LoopEnd, Playhead,  // every frame
        paintCount
    };
    static constexpr int firstStill = GridBeat, lastStill = StaleWords;


private:
    struct Pieces {
        std::vector<ofVec3f> triangles;
        std::vector<ofVec3f> lines;
    };
    // The still part: everything but the shade, the loop band and ends and the playhead.
    void gatherStill(const Timeline& timeline, const OverlayText& text, const VectorFont* showFont);
    void gatherObjects(const Timeline& timeline, const OverlayText& text, const VectorFont* showFont);
    void drawPaints(int from, int to);
    void clearPieces(int from, int to);
    void rect(Paint paint, float x, float y, float w, float h);
    void line(Paint paint, float x0, float y0, float x1, float y1);
    void mark(TimelineKind kind, float x, float y, float size);

    std::array<Pieces, paintCount> pieces;
    std::vector<TimelineTick> ticks;

    // What the still part in `still` was drawn from.
    struct StillKey {
        unsigned revision = 0;
        TimelineView view;
        std::vector<size_t> playheadScenes;
        std::string hover;
        bool stale = false;
        bool operator==(const StillKey&) const = default;
    };
    ofFbo still;
    StillKey gatheredFrom;
    bool gathered = false;
    bool inBuffer = false;  // the still part as gathered is in `still`
    long gatherCount = 0;
};
