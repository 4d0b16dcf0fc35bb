// TimelineLayout: where everything of the timeline strip stands, as pure logic: the rows of the scenes (made once
// per load), the view (which seconds the strip shows, time to pixel and back, zoom and pan around a point), the
// bands of the strip in the window, the ruler's ticks, and what lies under a point.
//
// Units: seconds of script time, window pixels (x to the right, y downward). The strip lies over the bottom of
// the window, across its whole width less a margin each side.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "preview/TimelineScript.h"

// Scenes on rows: each scene in document order takes the first row where it overlaps no scene already there.
class TimelineLayout {
public:
    explicit TimelineLayout(TimelineScript script = {});

    const TimelineScript& script() const { return shape; }
    // Where the strip ends: the last scene's end (1 s for a script that never runs, so that a view exists).
    double length() const { return scriptLength; }
    int rows() const { return rowCount; }
    int rowOf(size_t scene) const { return sceneRows[scene]; }
    // The most scenes that run at one time: how many rows of objects the strip may need.
    int mostAtOnce() const { return overlapCount; }
    // The scenes that run at `seconds`, in document order, into `scenes` (cleared first; no allocation once it has
    // grown to the script's largest overlap).
    void scenesAt(double seconds, std::vector<size_t>& scenes) const;
    // Places the checker's findings on the script (they come a frame after the load).
    void setFindings(const std::vector<TimelineFindingSource>& found);

private:
    TimelineScript shape;
    double scriptLength = 1;
    int rowCount = 1;
    int overlapCount = 1;
    std::vector<int> sceneRows;
};

// The seconds the strip shows: `first` at its left edge, `secondsPerPixel` to the right.
struct TimelineView {
    static constexpr double finestSecondsPerPixel = 0.0005;  // two pixels a millisecond

    double first = 0;
    double secondsPerPixel = 0;  // 0: not set yet (the first script fits the view to itself)

    bool operator==(const TimelineView&) const = default;

    double xOf(double seconds, float left) const { return left + (seconds - first) / secondsPerPixel; }
    double secondsAt(double x, float left) const { return first + (x - left) * secondsPerPixel; }

    // The whole script in `pixels`.
    void fit(double length, double pixels);
    // Zooms by `factor` (above 1: closer) keeping the time under `x` where it is; never closer than
    // finestSecondsPerPixel, never wider than the whole script.
    void zoomAround(double x, float left, double factor, double length, double pixels);
    // Moves the view by `pixels` to the right (later times come into view), within the script.
    void panBy(double pixels, double length, double width);
    // Keeps the view inside the script (after a load changed its length): the zoom stays, unless the script
    // became shorter than the view.
    void clampTo(double length, double width);
};

// The strip's bands in the window, from the top: a line of text (what the mouse points at), the ruler, the rows
// of scenes, the rows of the objects of the scenes at the playhead (one row for each such scene, in document
// order), the marks of the findings. Scene rows are at least minimumRowHeight pixels high: when more overlap than
// fit, the band shows mostRowsShown of them from `firstRow` on and scrolls. Objects of scenes beyond the last
// object row are drawn on it.
struct TimelineBands {
    static constexpr float margin = 6;
    static constexpr float minimumRowHeight = 8;
    static constexpr int mostRowsShown = 8;        // 64 pixels of rows at the least height
    static constexpr int mostObjectRows = 3;
    static constexpr float objectRowHeight = 16;

    float left = 0, right = 0;  // the time axis
    float top = 0;              // the strip's top edge: the show's own pixels above it are left alone
    float textTop = 0, rulerTop = 0, rowsTop = 0, objectsTop = 0, findingsTop = 0, bottom = 0;
    float rowHeight = 0;
    int rows = 1;       // scene rows in all
    int rowsShown = 1;  // scene rows on screen
    int firstRow = 0;   // the top one on screen
    int objectRows = 1;

    float width() const { return right - left; }
    bool contains(float x, float y) const { return y >= top && y < bottom && x >= 0 && x < right + margin; }
    // The scene row drawn at y, or -1 outside the scene band.
    int rowAt(float y) const;
    bool rowShown(int row) const { return row >= firstRow && row < firstRow + rowsShown; }
    float rowTop(int row) const { return rowsTop + static_cast<float>(row - firstRow) * rowHeight; }
    // Whether the rows scroll, and the furthest firstRow.
    int lastFirstRow() const { return rows - rowsShown; }
    // The object row of the k-th scene at the playhead, its top, and the object row at y (-1 outside).
    int objectRowOf(size_t k) const { return static_cast<int>(k) < objectRows ? static_cast<int>(k) : objectRows - 1; }
    float objectRowTop(int row) const { return objectsTop + static_cast<float>(row) * objectRowHeight; }
    int objectRowAt(float y) const;
};

// `firstRow` is clamped to the rows there are.
TimelineBands timelineBands(int windowWidth, int windowHeight, int rows, int objectRows = 1, int firstRow = 0);


// One tick of the ruler: labelled ticks carry their text (seconds, or bar.beat with a tempo).
struct TimelineTick {
    double seconds = 0;
    bool major = false;
    std::string label;  // empty for a minor tick
};

// The ticks inside the view, labels at least ~70 pixels apart: seconds in steps of 1, 2 or 5 times a power of ten
// (minutes at most); with a known `tempo`, beats and bars from its first beat ("9" for bar 9, "9.3" for its third
// beat).
void rulerTicks(const TimelineView& view, const TimelineBands& bands, const MusicTempo& tempo,
                std::vector<TimelineTick>& ticks);

// The beats inside the view when they stand at least `spacing` pixels apart (bars: major), for the grid under the
// ruler; nothing without a tempo.
void beatGrid(const TimelineView& view, const TimelineBands& bands, const MusicTempo& tempo, double spacing,
              std::vector<TimelineTick>& beats);

// What lies under a point of the strip.
struct TimelineHit {
    enum class What { Nothing, Scene, Object, Finding } what = What::Nothing;
    size_t scene = 0;    // Scene, Object
    size_t object = 0;   // Object
    size_t finding = 0;  // Finding
    // Which of an object's marks is nearest: its start, the end of its window, a launch's landing.
    enum class Mark { Start, End, Landing } mark = Mark::Start;
    bool operator==(const TimelineHit&) const = default;
};

// How close to a mark the mouse must be, in pixels.
inline constexpr float timelinePickPixels = 4;

// `playheadScenes` are the scenes whose objects are on the strip (those at the playhead).
TimelineHit timelineHitAt(const TimelineLayout& layout, const TimelineView& view, const TimelineBands& bands,
                          const std::vector<size_t>& playheadScenes, float x, float y);

// "launch oslo", "camera glide (smooth)": an object as the strip names it.
std::string timelineObjectLabel(const TimelineObject& object);

// "scene 4 world  config.xml:41": what the strip's line of text says of a hit.
std::string timelineHitText(const TimelineLayout& layout, const TimelineHit& hit);
// "data/config.xml:41: note: scene 4 world, 32 s to 48 s": a hit as a compiler's message, for the log; `file` is
// config.xml named as the checker names it. Empty for nothing.
std::string timelineSourceLine(const TimelineLayout& layout, const TimelineHit& hit, const std::string& file);
