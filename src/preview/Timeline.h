// Timeline: the preview's timeline strip as pure logic: the layout of the script on screen, its view, and what the
// mouse does on it. The preview hands it each load's script, the window's size and the playhead, passes the mouse
// on while the strip is shown, and carries out what it asks for (TimelineRequest) on its clock and its log.
//
// The mouse, on the strip:
//   - a click (left button) seeks there, music included, and logs the scene, object or finding under it as a
//     compiler's message ("data/config.xml:41: note: ...");
//   - dragging from there scrubs: the show is paused while the button is held, each move seeks, and playing goes on
//     at the release if it was playing before;
//   - pressing within a few pixels of an end of the loop drags that end instead;
//   - a double click on a scene's bar loops that scene;
//   - dragging a scene's bar moves the scene (its startTime), dragging one of its ends moves that end (startTime
//     and length, or length); dragging an object's mark moves its start, the end of its window or a launch's
//     landing; a camera glide's ends move with Alt held (without it a glide is scrubbed over). The dragged time
//     snaps to the music's beats when the tempo is known (to half and quarter beats when zoomed in so far that
//     they stand snapSpacingPixels apart), to the frames (60 a second) otherwise; Shift held
//     at the press or at the release leaves it free (to the millisecond; a window system may not tell the
//     modifiers of a move). The release asks for the retime (TimelineRetime),
//     which the preview writes into config.xml;
//   - the right button, or the left one with Shift (away from what can be retimed), drags the view along (pans);
//     the wheel zooms around the mouse;
//     with Shift it scrolls the rows of scenes when more overlap than the strip shows.
// Hovering names what lies under the mouse and its line in config.xml. A new script (a reload) keeps the zoom and
// the view the author chose: drawn inside a script that became shorter, and back where they were when a later
// load is long enough again; until the first zoom or pan the strip shows the whole script, however long each load
// makes it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "preview/PreviewClock.h"
#include "preview/TimelineLayout.h"

// A retime dragged on the strip: which part of which scene or object, and the dragged time before and after, in
// script seconds (a scene's start, its end, an object's start, the end of its window, a launch's landing).
struct TimelineRetime {
    enum class Part { Scene, SceneStart, SceneEnd, ObjectStart, ObjectEnd, Landing } part = Part::Scene;
    size_t scene = 0;
    size_t object = 0;  // for the object parts
    double from = 0;
    double to = 0;
    bool operator==(const TimelineRetime&) const = default;
};

// What the preview is to do after a mouse event.
struct TimelineRequest {
    std::optional<int> seekMS;                    // go there, music included
    std::optional<bool> paused;                   // pause or resume
    std::optional<std::pair<int, int>> loopMS;    // set the loop's two points and turn it on
    std::string sourceLine;                       // a line for the log
    std::optional<TimelineRetime> retime;         // write this retime into config.xml
    bool operator==(const TimelineRequest&) const = default;
};

// The clock as the mouse finds it.
struct TimelineClockFacts {
    int timeMS = 0;
    bool paused = false;
    PreviewLoop loop;
};

class Timeline {
public:
    static constexpr long long doubleClickMS = 400;
    static constexpr float dragStartPixels = 3;
    static constexpr float loopGrabPixels = 5;
    static constexpr double zoomPerNotch = 1.25;
    static constexpr float endGrabPixels = 4;  // how near a scene bar's end a press takes that end
    static constexpr double snapSpacingPixels = 16;  // half and quarter beats are snapped to once this far apart

    // `configFile` names config.xml in the log's lines, as the checker names it.
    explicit Timeline(std::string configFile = "data/config.xml");

    // A load's script: the layout is made here, once; the view stays (fitted to the first script).
    void setScript(TimelineScript script);
    // The checker's findings of the script on screen.
    void setFindings(const std::vector<TimelineFindingSource>& found);
    // A rejected save left the last good script on the strip: it is stale until the next good load.
    void setStale(bool stale) { isStale = stale; }
    // Words for the strip's line of text (a retime that was not written), until the next press.
    void setNotice(std::string words);
    void setWindowSize(int width, int height);
    // The script time the strip shows; the objects of the scenes running then are on it.
    void setPlayhead(int ms);

    bool contains(float x, float y) const { return stripBands.contains(x, y); }

    // Mouse events in window pixels; `nowMS` is any steady clock in milliseconds (for the double click). `shift`
    // at the press or the release leaves a retime free of the snap; `alt` at the press takes a glide's ends.
    TimelineRequest press(float x, float y, int button, bool shift, long long nowMS, const TimelineClockFacts& clock,
                          bool alt = false);
    TimelineRequest drag(float x, float y, const TimelineClockFacts& clock, bool shift = false);
    TimelineRequest release(float x, float y, const TimelineClockFacts& clock, bool shift = false);
    void move(float x, float y);
    // Zooms by notches of the wheel (positive: closer) around x, when (x, y) is on the strip; with `shift`
    // scrolls the rows of scenes instead (positive: the earlier rows).
    void scroll(float x, float y, float notches, bool shift = false);

    const TimelineLayout& layout() const { return shape; }
    const TimelineView& view() const { return shown; }
    const TimelineBands& bands() const { return stripBands; }
    const std::vector<size_t>& playheadScenes() const { return scenesAtPlayhead; }
    const TimelineHit& hover() const { return hovered; }
    // What the strip's line of text says of the hovered item; empty when nothing is.
    const std::string& hoverText() const { return hoveredText; }
    bool stale() const { return isStale; }
    const std::string& notice() const { return noticeWords; }
    // The retime being dragged, as it stands.
    const std::optional<TimelineRetime>& retiming() const { return retimeShown; }
    // Counts the changes of the script, its findings and the window size (the view is told apart on its own).
    unsigned revision() const { return changes; }
    bool dragging() const { return gesture != Gesture::None; }

private:
    enum class Gesture { None, Click, Scrub, LoopEnd, Pan, Retime };

    int msAt(float x) const;
    // What a press at x on `hit` would retime when dragged.
    std::optional<TimelineRetime> grab(const TimelineHit& hit, float x, bool alt) const;
    // The grabbed retime with the mouse at x: moved by as much as the mouse, snapped, kept inside its scene.
    TimelineRetime retimeAt(float x, bool free) const;
    double snapped(double seconds, bool free) const;
    // What lies under the mouse now, and its words.
    void rehover();
    void refit();

    std::string configFile;
    TimelineLayout shape;
    TimelineView shown;
    TimelineView chosen;     // as the author zoomed and panned it; `shown` is it inside the script on screen
    bool viewMoved = false;  // zoomed or panned: until then the view follows the whole script
    int firstRow = 0;        // the top scene row on screen, as scrolled
    TimelineBands stripBands;
    int windowWidth = 0, windowHeight = 0;
    int playheadMS = 0;
    std::vector<size_t> scenesAtPlayhead;
    TimelineHit hovered;
    std::string hoveredText;
    float mouseX = -1, mouseY = -1;
    bool isStale = false;
    std::string noticeWords;
    unsigned changes = 0;

    Gesture gesture = Gesture::None;
    float pressX = 0, lastX = 0;
    TimelineHit pressedOn;
    bool pausedBeforeScrub = false;
    int otherLoopEndMS = 0;
    std::optional<TimelineRetime> grabbed;  // what the press would retime
    std::optional<TimelineRetime> retimeShown;
    double pressSeconds = 0;
    bool freeRetime = false;  // Shift at the press: the retime follows the mouse to the millisecond
    std::optional<long long> lastClickMS;
    TimelineHit lastClickOn;
    float lastClickX = 0;
};
