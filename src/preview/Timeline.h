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
//   - the right button, or the left one with Shift, drags the view along (pans); the wheel zooms around the mouse.
// Hovering names what lies under the mouse and its line in config.xml. A new script (a reload) keeps the zoom and
// the view, moved into the script when it became shorter; until the first zoom or pan the strip shows the whole
// script, however long each load makes it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "preview/PreviewClock.h"
#include "preview/TimelineLayout.h"

// What the preview is to do after a mouse event.
struct TimelineRequest {
    std::optional<int> seekMS;                    // go there, music included
    std::optional<bool> paused;                   // pause or resume
    std::optional<std::pair<int, int>> loopMS;    // set the loop's two points and turn it on
    std::string sourceLine;                       // a line for the log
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

    // `configFile` names config.xml in the log's lines, as the checker names it.
    explicit Timeline(std::string configFile = "data/config.xml");

    // A load's script: the layout is made here, once; the view stays (fitted to the first script).
    void setScript(TimelineScript script);
    // The checker's findings of the script on screen.
    void setFindings(const std::vector<TimelineFindingSource>& found);
    // A rejected save left the last good script on the strip: it is stale until the next good load.
    void setStale(bool stale) { isStale = stale; }
    void setWindowSize(int width, int height);
    // The script time the strip shows; the objects of the scenes running then are on it.
    void setPlayhead(int ms);

    bool contains(float x, float y) const { return stripBands.contains(x, y); }

    // Mouse events in window pixels; `nowMS` is any steady clock in milliseconds (for the double click).
    TimelineRequest press(float x, float y, int button, bool shift, long long nowMS, const TimelineClockFacts& clock);
    TimelineRequest drag(float x, float y, const TimelineClockFacts& clock);
    TimelineRequest release(float x, float y, const TimelineClockFacts& clock);
    void move(float x, float y);
    // Zooms by notches of the wheel (positive: closer) around x, when (x, y) is on the strip.
    void scroll(float x, float y, float notches);

    const TimelineLayout& layout() const { return shape; }
    const TimelineView& view() const { return shown; }
    const TimelineBands& bands() const { return stripBands; }
    const std::vector<size_t>& playheadScenes() const { return scenesAtPlayhead; }
    const TimelineHit& hover() const { return hovered; }
    // What the strip's line of text says of the hovered item; empty when nothing is.
    const std::string& hoverText() const { return hoveredText; }
    bool stale() const { return isStale; }
    // Counts the changes of the script, its findings and the window size (the view is told apart on its own).
    unsigned revision() const { return changes; }
    bool dragging() const { return gesture != Gesture::None; }

private:
    enum class Gesture { None, Click, Scrub, LoopEnd, Pan };

    int msAt(float x) const;
    // What lies under the mouse now, and its words.
    void rehover();
    void refit();

    std::string configFile;
    TimelineLayout shape;
    TimelineView shown;
    bool viewMoved = false;  // zoomed or panned: until then the view follows the whole script
    TimelineBands stripBands;
    int windowWidth = 0, windowHeight = 0;
    int playheadMS = 0;
    std::vector<size_t> scenesAtPlayhead;
    TimelineHit hovered;
    std::string hoveredText;
    float mouseX = -1, mouseY = -1;
    bool isStale = false;
    unsigned changes = 0;

    Gesture gesture = Gesture::None;
    float pressX = 0, lastX = 0;
    TimelineHit pressedOn;
    bool pausedBeforeScrub = false;
    int otherLoopEndMS = 0;
    std::optional<long long> lastClickMS;
    TimelineHit lastClickOn;
    float lastClickX = 0;
};
