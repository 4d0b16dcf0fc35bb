// The timeline strip as pure logic: scenes on rows, time to pixel and back, zoom and pan around a point, the ruler,
// what lies under the mouse with its config.xml line, and what the mouse asks of the preview.
#include <gtest/gtest.h>

#include "preview/Timeline.h"
#include "preview/TimelineLayout.h"
#include "preview/TimelineObjectFixture.h"

namespace {
constexpr int windowWidth = 960;
constexpr int windowHeight = 720;

TimelineScene scene(const char* label, int line, double start, double end, std::vector<TimelineObject> objects = {}) {
    return {label, line, start, end, std::move(objects)};
}

TimelineObject object(TimelineKind kind, const char* label, int line, double start, double end,
                      std::optional<double> landing = std::nullopt) {
    return timelineObject(kind, label, line, start, end, landing);
}

// 0-10 and 10-20 on the first row; 5-15 overlaps both, 2-4 only the first: the second row; one that never runs.
TimelineScript fourScenes() {
    TimelineScript script;
    script.scenes = {
        scene("1 intro", 3, 0, 10,
              {object(TimelineKind::Camera, "", 4, 1, 9), object(TimelineKind::Launch, "oslo", 5, 2, 10, 6)}),
        scene("2 map", 8, 5, 15, {object(TimelineKind::Text, "\"HH\"", 9, 5, 15)}),
        scene("3 end", 11, 10, 20),
        scene("4 short", 13, 2, 4),
        scene("5 never", 15, 3, 3),
    };
    return script;
}

float middleOfRow(const TimelineBands& bands, int row) { return bands.rowTop(row) + bands.rowHeight / 2; }
}  // namespace

TEST(TimelineLayout, OverlappingScenesTakeRowsOfTheirOwnInDocumentOrder) {
    const TimelineLayout layout(fourScenes());
    EXPECT_EQ(layout.rows(), 2);
    EXPECT_EQ(layout.rowOf(0), 0);
    EXPECT_EQ(layout.rowOf(1), 1);
    EXPECT_EQ(layout.rowOf(2), 0);  // touching the first scene's end is no overlap
    EXPECT_EQ(layout.rowOf(3), 1);
    EXPECT_DOUBLE_EQ(layout.length(), 20);
    std::vector<size_t> running;
    layout.scenesAt(5, running);
    EXPECT_EQ(running, (std::vector<size_t>{0, 1}));
    layout.scenesAt(3, running);
    EXPECT_EQ(running, (std::vector<size_t>{0, 3}));  // the scene of length 0 never runs
    layout.scenesAt(20, running);
    EXPECT_TRUE(running.empty());
    EXPECT_DOUBLE_EQ(TimelineLayout().length(), 1);  // an empty script still has a view
}

TEST(TimelineLayout, FindingsStandAtTheSceneOrObjectOfTheirLine) {
    TimelineLayout layout(fourScenes());
    layout.setFindings({{5, false, "data/config.xml:5: warning: launch"},
                        {11, true, "data/config.xml:11: error: scene"},
                        {40, false, "data/config.xml:40: warning: a setting"},
                        {0, true, "data/fonts/font.vec: error: missing"}});
    const std::vector<TimelineFinding>& findings = layout.script().findings;
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_DOUBLE_EQ(findings[0].time, 2);
    EXPECT_FALSE(findings[0].error);
    EXPECT_DOUBLE_EQ(findings[1].time, 10);
    EXPECT_TRUE(findings[1].error);
}

TEST(TimelineView, TimeToPixelAndBackZoomAndPanAroundAPoint) {
    const TimelineBands bands = timelineBands(windowWidth, windowHeight, 1);
    EXPECT_FLOAT_EQ(bands.left, 6);
    EXPECT_FLOAT_EQ(bands.right, 954);
    EXPECT_FLOAT_EQ(bands.bottom, windowHeight);
    TimelineView view;
    view.fit(20, bands.width());
    EXPECT_DOUBLE_EQ(view.xOf(0, bands.left), 6);
    EXPECT_DOUBLE_EQ(view.xOf(20, bands.left), 954);
    EXPECT_NEAR(view.secondsAt(view.xOf(7.25, bands.left), bands.left), 7.25, 1e-12);

    // Zooming keeps the time under the mouse where it is.
    const double x = 300, anchor = view.secondsAt(x, bands.left);
    view.zoomAround(x, bands.left, 4, 20, bands.width());
    EXPECT_NEAR(view.secondsAt(x, bands.left), anchor, 1e-9);
    EXPECT_NEAR(view.secondsPerPixel, 20.0 / 948 / 4, 1e-12);
    // Never closer than two pixels a millisecond, never wider than the script.
    view.zoomAround(x, bands.left, 1e9, 20, bands.width());
    EXPECT_DOUBLE_EQ(view.secondsPerPixel, TimelineView::finestSecondsPerPixel);
    EXPECT_NEAR(view.secondsAt(x, bands.left), anchor, 1e-6);
    view.zoomAround(x, bands.left, 1e-9, 20, bands.width());
    EXPECT_DOUBLE_EQ(view.secondsPerPixel, 20.0 / 948);
    EXPECT_DOUBLE_EQ(view.first, 0);

    // Panning stays within the script.
    view.zoomAround(x, bands.left, 2, 20, bands.width());
    view.panBy(100, 20, bands.width());
    EXPECT_NEAR(view.secondsAt(x - 100, bands.left), anchor, 1e-9);
    view.panBy(1e6, 20, bands.width());
    EXPECT_NEAR(view.secondsAt(bands.right, bands.left), 20, 1e-9);
    view.panBy(-1e6, 20, bands.width());
    EXPECT_DOUBLE_EQ(view.first, 0);
    // A shorter script keeps the zoom while it fits, and is fitted when it does not.
    view.panBy(1e6, 20, bands.width());
    view.clampTo(12, bands.width());
    EXPECT_DOUBLE_EQ(view.secondsPerPixel, 20.0 / 948 / 2);
    EXPECT_NEAR(view.secondsAt(bands.right, bands.left), 12, 1e-9);
    view.clampTo(5, bands.width());
    EXPECT_DOUBLE_EQ(view.secondsPerPixel, 5.0 / 948);
}

TEST(TimelineLayout, RulerTicksInSecondsOrBarsAndBeats) {
    const TimelineBands bands = timelineBands(windowWidth, windowHeight, 1);
    TimelineView view;
    view.fit(100, bands.width());
    std::vector<TimelineTick> ticks;
    std::vector<std::string> labels;
    const auto labelled = [&] {
        labels.clear();
        for (const TimelineTick& tick : ticks)
            if (tick.major) labels.push_back(tick.label);
        return labels;
    };
    rulerTicks(view, bands, MusicTempo{}, ticks);
    EXPECT_EQ(labelled(), (std::vector<std::string>{"0s", "10s", "20s", "30s", "40s", "50s", "60s", "70s", "80s", "90s", "100s"}));
    EXPECT_EQ(ticks.size(), 51u);  // a minor tick every 2 s
    // 120 beats a minute: a bar every 2 s; labels every four bars.
    rulerTicks(view, bands, MusicTempo{120}, ticks);
    EXPECT_EQ(labelled().front(), "1");
    EXPECT_EQ(labels[1], "5");
    EXPECT_DOUBLE_EQ(ticks[4].seconds, 8);
    // Close up: tenths of a second, and beats inside a bar.
    view.zoomAround(bands.left, bands.left, 100, 100, bands.width());
    rulerTicks(view, bands, MusicTempo{}, ticks);
    EXPECT_EQ(labelled()[1], "0.1s");
    rulerTicks(view, bands, MusicTempo{120}, ticks);
    EXPECT_EQ(labelled()[1], "1.2");
}

TEST(TimelineLayout, WhatLiesUnderThePointAndItsLineInConfig) {
    TimelineLayout layout(fourScenes());
    layout.setFindings({{11, true, "data/config.xml:11: error: scene"}});
    const TimelineBands bands = timelineBands(windowWidth, windowHeight, layout.rows());
    TimelineView view;
    view.fit(layout.length(), bands.width());
    const auto x = [&](double seconds) { return static_cast<float>(view.xOf(seconds, bands.left)); };
    std::vector<size_t> playhead;
    layout.scenesAt(3, playhead);

    struct Case {
        float x, y;
        TimelineHit hit;
    };
    const float objectsY = bands.objectsTop + 8, findingsY = bands.findingsTop + 4;
    const Case cases[] = {
        {x(7), middleOfRow(bands, 0), {TimelineHit::What::Scene, 0, 0, 0}},
        {x(12), middleOfRow(bands, 0), {TimelineHit::What::Scene, 2, 0, 0}},
        {x(3), middleOfRow(bands, 1), {TimelineHit::What::Scene, 3, 0, 0}},
        {x(4.5), middleOfRow(bands, 1), {}},
        {x(1) + 2, objectsY, {TimelineHit::What::Object, 0, 0, 0}},
        {x(6) - 3, objectsY, {TimelineHit::What::Object, 0, 1, 0, TimelineHit::Mark::Landing}},
        {x(9) + 1, objectsY, {TimelineHit::What::Object, 0, 0, 0, TimelineHit::Mark::End}},  // the camera's end
        {x(5), objectsY, {}},                                        // "2 map" is not at the playhead
        {x(10), findingsY, {TimelineHit::What::Finding, 0, 0, 0}},
        {x(7), bands.top - 1, {}},                                   // above the strip: the show's own
    };
    for (const Case& c : cases) EXPECT_EQ(timelineHitAt(layout, view, bands, playhead, c.x, c.y), c.hit) << c.x << "," << c.y;

    const TimelineHit sceneHit{TimelineHit::What::Scene, 0, 0, 0};
    const TimelineHit launchHit{TimelineHit::What::Object, 0, 1, 0, TimelineHit::Mark::Landing};
    EXPECT_EQ(timelineHitText(layout, sceneHit), "scene 1 intro  0 s to 10 s  config.xml:3");
    EXPECT_EQ(timelineHitText(layout, launchHit), "launch oslo  2 s to 10 s, lands at 6 s  in scene 1 intro  config.xml:5");
    EXPECT_EQ(timelineSourceLine(layout, sceneHit, "data/config.xml"), "data/config.xml:3: note: scene 1 intro, 0 s to 10 s");
    EXPECT_EQ(timelineSourceLine(layout, launchHit, "data/config.xml"),
              "data/config.xml:5: note: launch oslo in scene 1 intro, 2 s to 10 s, lands at 6 s");
    EXPECT_EQ(timelineSourceLine(layout, {TimelineHit::What::Finding, 0, 0, 0}, "data/config.xml"),
              "data/config.xml:11: error: scene");
    EXPECT_EQ(timelineSourceLine(layout, {}, "data/config.xml"), "");
}

namespace {
// A timeline on the four scenes in a 960x720 window, with the x of a time and the y of a band.
struct StripFixture {
    Timeline timeline;
    TimelineClockFacts clock;
    StripFixture() {
        timeline.setWindowSize(windowWidth, windowHeight);
        timeline.setScript(fourScenes());
    }
    float x(double seconds) const { return static_cast<float>(timeline.view().xOf(seconds, timeline.bands().left)); }
    float rulerY() const { return timeline.bands().rulerTop + 5; }
    float rowY(int row) const { return middleOfRow(timeline.bands(), row); }
    // Carries out what the timeline asked, as the preview does on its clock.
    TimelineRequest apply(TimelineRequest request) {
        if (request.loopMS) {
            clock.loop.in = request.loopMS->first;
            clock.loop.out = request.loopMS->second;
            clock.loop.enabled = true;
        }
        if (request.paused) clock.paused = *request.paused;
        if (request.seekMS) clock.timeMS = *request.seekMS;
        timeline.setPlayhead(clock.timeMS);
        return request;
    }
    TimelineRequest press(float px, float py, int button = 0, bool shift = false, long long ms = 0) {
        return apply(timeline.press(px, py, button, shift, ms, clock));
    }
    TimelineRequest drag(float px, float py) { return apply(timeline.drag(px, py, clock)); }
    TimelineRequest release(float px, float py) { return apply(timeline.release(px, py, clock)); }
};
}  // namespace

TEST(Timeline, AClickSeeksAndLogsTheLineOfWhatIsUnderIt) {
    StripFixture strip;
    strip.clock.timeMS = 1000;
    EXPECT_EQ(strip.press(strip.x(12), strip.rowY(0)).seekMS, 12000);
    const TimelineRequest released = strip.release(strip.x(12) + 1, strip.rowY(0));
    EXPECT_EQ(released.sourceLine, "data/config.xml:11: note: scene 3 end, 10 s to 20 s");
    EXPECT_FALSE(released.paused);  // playing goes on from there
    EXPECT_FALSE(strip.clock.paused);
    // On the ruler: a seek and nothing to log; outside the strip: nothing at all.
    EXPECT_EQ(strip.press(strip.x(5), strip.rulerY()).seekMS, 5000);
    EXPECT_EQ(strip.release(strip.x(5), strip.rulerY()).sourceLine, "");
    EXPECT_EQ(strip.press(strip.x(7), strip.timeline.bands().top - 1), TimelineRequest{});
    EXPECT_EQ(strip.release(strip.x(9), strip.timeline.bands().top - 1), TimelineRequest{});
    EXPECT_EQ(strip.clock.timeMS, 5000);
}

TEST(Timeline, DraggingScrubsPausedAndPlaysOnAtTheRelease) {
    for (const bool pausedBefore : {false, true}) {
        StripFixture strip;
        strip.clock.paused = pausedBefore;
        strip.press(strip.x(4), strip.rulerY());
        EXPECT_EQ(strip.drag(strip.x(4) + 1, strip.rulerY()), TimelineRequest{});  // a tremble is still a click
        const TimelineRequest first = strip.drag(strip.x(6), strip.rulerY());
        EXPECT_EQ(first.paused, pausedBefore ? std::nullopt : std::optional<bool>(true));
        EXPECT_EQ(strip.clock.timeMS, 6000);
        EXPECT_TRUE(strip.clock.paused);
        strip.drag(strip.x(8), strip.rulerY());
        EXPECT_EQ(strip.clock.timeMS, 8000);
        // Past the strip's end the time stays at the script's end.
        strip.drag(strip.timeline.bands().right + 50, strip.rulerY());
        EXPECT_EQ(strip.clock.timeMS, 20000);
        const TimelineRequest released = strip.release(strip.x(9), strip.rulerY());
        EXPECT_EQ(strip.clock.timeMS, 9000);
        EXPECT_EQ(strip.clock.paused, pausedBefore);
        EXPECT_EQ(released.sourceLine, "");  // a scrub logs nothing
    }
}

TEST(Timeline, DraggingNearALoopEndMovesThatEnd) {
    StripFixture strip;
    strip.clock.loop.in = 12000;
    strip.clock.loop.out = 4000;
    strip.clock.loop.enabled = true;
    strip.clock.timeMS = 7000;
    // Within a few pixels of the end at 4 s: no seek, the end follows the mouse.
    EXPECT_EQ(strip.press(strip.x(4) + 3, strip.rowY(0)), TimelineRequest{});
    EXPECT_EQ(strip.drag(strip.x(2), strip.rowY(0)).loopMS, std::pair(12000, 2000));
    strip.release(strip.x(3), strip.rowY(0));
    EXPECT_EQ(strip.clock.loop.out, 3000);
    EXPECT_EQ(strip.clock.loop.in, 12000);
    EXPECT_EQ(strip.clock.timeMS, 7000);
    // The other end, dragged past the first.
    strip.press(strip.x(12) - 2, strip.rulerY());
    strip.release(strip.x(1), strip.rulerY());
    EXPECT_EQ(strip.clock.loop.in, 3000);
    EXPECT_EQ(strip.clock.loop.out, 1000);
}

TEST(Timeline, ADoubleClickOnASceneLoopsIt) {
    StripFixture strip;
    const float x = strip.x(3), y = strip.rowY(1);
    strip.press(x, y, 0, false, 1000);
    strip.release(x, y);
    const TimelineRequest second = strip.press(x + 1, y, 0, false, 1000 + Timeline::doubleClickMS);
    EXPECT_EQ(second.loopMS, std::pair(2000, 4000));
    EXPECT_EQ(strip.release(x + 1, y).sourceLine, "");
    // Too slow, or on the ruler: two clicks.
    StripFixture slow;
    slow.press(x, y, 0, false, 0);
    slow.release(x, y);
    EXPECT_FALSE(slow.press(x, y, 0, false, Timeline::doubleClickMS + 1).loopMS);
    StripFixture ruler;
    ruler.press(x, ruler.rulerY(), 0, false, 0);
    ruler.release(x, ruler.rulerY());
    EXPECT_FALSE(ruler.press(x, ruler.rulerY(), 0, false, 10).loopMS);
}

TEST(Timeline, WheelZoomsAroundTheMouseAndRightOrShiftDragPans) {
    StripFixture strip;
    const float x = strip.x(5);
    strip.timeline.scroll(x, strip.rulerY(), 3);
    EXPECT_NEAR(strip.timeline.view().secondsPerPixel, 20.0 / 948 / std::pow(Timeline::zoomPerNotch, 3), 1e-12);
    EXPECT_NEAR(strip.timeline.view().secondsAt(x, strip.timeline.bands().left), 5, 1e-9);
    strip.timeline.scroll(x, strip.timeline.bands().top - 1, 3);  // above the strip: nothing
    EXPECT_NEAR(strip.timeline.view().secondsPerPixel, 20.0 / 948 / std::pow(Timeline::zoomPerNotch, 3), 1e-12);

    // (Shift on a scene's bar takes the scene free of the snap instead: the ruler has nothing to retime.)
    for (const bool shift : {false, true}) {
        const double before = strip.timeline.view().first;
        const float y = shift ? strip.rulerY() : strip.rowY(0);
        EXPECT_EQ(strip.press(x, y, shift ? 0 : 2, shift), TimelineRequest{});
        EXPECT_EQ(strip.drag(x - 40, y), TimelineRequest{});
        strip.release(x - 40, y);
        EXPECT_NEAR(strip.timeline.view().first - before, 40 * strip.timeline.view().secondsPerPixel, 1e-9);
    }
    EXPECT_EQ(strip.clock.timeMS, 0);
}

TEST(Timeline, HoveringNamesTheItemAndAReloadKeepsTheViewAndMarksAReject) {
    StripFixture strip;
    strip.timeline.move(strip.x(7), strip.rowY(0));
    EXPECT_EQ(strip.timeline.hoverText(), "scene 1 intro  0 s to 10 s  config.xml:3");
    strip.timeline.scroll(strip.x(7), strip.rowY(0), 2);
    const TimelineView zoomed = strip.timeline.view();

    // The same script a line lower: the view stays, the hover follows the new lines.
    TimelineScript moved = fourScenes();
    for (TimelineScene& s : moved.scenes) ++s.line;
    strip.timeline.setScript(moved);
    EXPECT_DOUBLE_EQ(strip.timeline.view().first, zoomed.first);
    EXPECT_DOUBLE_EQ(strip.timeline.view().secondsPerPixel, zoomed.secondsPerPixel);
    EXPECT_EQ(strip.timeline.hoverText(), "scene 1 intro  0 s to 10 s  config.xml:4");
    EXPECT_FALSE(strip.timeline.stale());
    strip.timeline.setStale(true);
    EXPECT_TRUE(strip.timeline.stale());

    // Until a zoom or a pan, every load shows the whole script.
    StripFixture fresh;
    TimelineScript longer = fourScenes();
    longer.scenes.push_back(scene("6 late", 20, 30, 40));
    fresh.timeline.setScript(longer);
    EXPECT_NEAR(fresh.timeline.view().secondsAt(fresh.timeline.bands().right, fresh.timeline.bands().left), 40, 1e-9);
}

TEST(Timeline, TheObjectsOnTheStripAreThoseOfTheScenesAtThePlayhead) {
    StripFixture strip;
    strip.timeline.setPlayhead(6000);
    EXPECT_EQ(strip.timeline.playheadScenes(), (std::vector<size_t>{0, 1}));
    // Each scene's objects on a row of their own, in document order: "2 map" on the second.
    EXPECT_EQ(strip.timeline.bands().objectRows, 2);
    strip.timeline.move(strip.x(5), strip.timeline.bands().objectRowTop(0) + 8);
    EXPECT_EQ(strip.timeline.hover(), TimelineHit{});
    strip.timeline.move(strip.x(5), strip.timeline.bands().objectRowTop(1) + 8);
    EXPECT_EQ(strip.timeline.hover(), (TimelineHit{TimelineHit::What::Object, 1, 0, 0}));
    EXPECT_EQ(strip.timeline.hoverText(), "text \"HH\"  5 s to 15 s  in scene 2 map  config.xml:9");
    // The playhead moves on: the mark under the mouse goes with its scene.
    strip.timeline.setPlayhead(16000);
    EXPECT_EQ(strip.timeline.hover(), TimelineHit{});
}

namespace {
// Presses at (x0, y), drags to x1 and releases there: what the release asks for. `shiftAtRelease` frees it.
TimelineRequest dragFrom(StripFixture& strip, float x0, float x1, float y, bool shiftAtRelease = false, bool alt = false) {
    strip.timeline.move(x0, y);
    strip.apply(strip.timeline.press(x0, y, 0, false, 0, strip.clock, alt));
    strip.drag((x0 + x1) / 2, y);
    return strip.apply(strip.timeline.release(x1, y, strip.clock, shiftAtRelease));
}
}  // namespace

TEST(Timeline, DraggingABarAnEndOrAMarkRetimesItSnappedToFramesOrBeats) {
    using Part = TimelineRetime::Part;
    struct Case {
        const char* what;
        bool tempo;           // 120 beats a minute from 0 s
        double from;          // the seconds pressed at
        int pixels;           // dragged by
        bool objects;         // on the first row of objects (else the first row of scenes)
        bool free;            // Shift at the release
        TimelineRetime expected;
    };
    // 20 s on 948 pixels: 61 pixels are 1.28692 s.
    const Case cases[] = {
        {"a bar, to the frame", false, 15, 61, false, false, {Part::Scene, 2, 0, 10, 11.283}},
        {"a bar, to the beat", true, 15, 61, false, false, {Part::Scene, 2, 0, 10, 11.5}},
        {"a bar, free", true, 15, 61, false, true, {Part::Scene, 2, 0, 10, 11.287}},
        {"a scene's start", false, 10.03, -61, false, false, {Part::SceneStart, 2, 0, 10, 8.716}},
        {"a scene's end", false, 19.97, -61, false, false, {Part::SceneEnd, 2, 0, 20, 18.716}},
        {"an object's start", true, 1, 61, true, false, {Part::ObjectStart, 0, 0, 1, 2.5}},
        {"an object's end", false, 9, -61, true, false, {Part::ObjectEnd, 0, 0, 9, 7.716}},
        {"a landing", true, 6, 61, true, false, {Part::Landing, 0, 1, 6, 7.5}},
        // Kept inside the scene: a start no earlier than the scene's, an end after the start.
        {"a start before the scene", false, 1, -200, true, false, {Part::ObjectStart, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        StripFixture strip;
        TimelineScript script = fourScenes();
        if (c.tempo) script.tempo = MusicTempo{120};
        strip.timeline.setScript(script);
        strip.clock.timeMS = 3000;
        strip.timeline.setPlayhead(3000);
        const float y = c.objects ? strip.timeline.bands().objectRowTop(0) + 8 : strip.rowY(0);
        const float x0 = strip.x(c.from);
        const TimelineRequest request = dragFrom(strip, x0, x0 + static_cast<float>(c.pixels), y, c.free);
        ASSERT_TRUE(request.retime) << c.what;
        EXPECT_EQ(request.retime->part, c.expected.part) << c.what;
        EXPECT_EQ(request.retime->scene, c.expected.scene) << c.what;
        EXPECT_EQ(request.retime->object, c.expected.object) << c.what;
        EXPECT_NEAR(request.retime->from, c.expected.from, 1e-6) << c.what;
        EXPECT_NEAR(request.retime->to, c.expected.to, 1e-9) << c.what;
        EXPECT_FALSE(request.paused) << c.what;  // a retime is no scrub
        EXPECT_FALSE(strip.timeline.retiming()) << c.what;
    }
}

TEST(Timeline, ZoomedInTheSnapTakesHalfAndQuarterBeats) {
    struct Case {
        float notches;  // of the wheel, closer
        double to;      // where the scene at 10 s dragged by 0.36 s lands
    };
    // 120 beats a minute, a beat every 0.5 s. The whole script: 47 pixels a second, whole beats; two notches: 74,
    // half beats 18 pixels apart; five: 145, quarter beats 18 pixels apart.
    const Case cases[] = {{0, 10.5}, {2, 10.25}, {5, 10.375}};
    for (const Case& c : cases) {
        StripFixture strip;
        TimelineScript script = fourScenes();
        script.tempo = MusicTempo{120};
        strip.timeline.setScript(script);
        strip.timeline.scroll(strip.x(10.5), strip.rulerY(), c.notches);
        const float x0 = strip.x(10.5), x1 = strip.x(10.86);
        const TimelineRequest request = dragFrom(strip, x0, x1, strip.rowY(0));
        ASSERT_TRUE(request.retime) << c.notches;
        EXPECT_DOUBLE_EQ(request.retime->to, c.to) << c.notches;
    }
}

TEST(Timeline, WhileDraggingTheStripShowsTheRetimeAndAClickStaysAClick) {
    StripFixture strip;
    const float x0 = strip.x(15), y = strip.rowY(0);
    strip.timeline.move(x0, y);
    strip.press(x0, y);
    strip.drag(x0 + 61, y);
    ASSERT_TRUE(strip.timeline.retiming());
    EXPECT_EQ(strip.timeline.hoverText(), "scene 3 end: start 10 s -> 11.283 s   snaps to frames, Shift: free");
    // Dragged back where it was: nothing to write.
    EXPECT_FALSE(strip.release(x0, y).retime);
    EXPECT_EQ(strip.timeline.hoverText(), "scene 3 end  10 s to 20 s  config.xml:11");
    // A click on a bar seeks and logs, as before; a press that does not move writes nothing.
    EXPECT_EQ(strip.press(x0, y).seekMS, 15000);
    const TimelineRequest click = strip.release(x0 + 1, y);
    EXPECT_FALSE(click.retime);
    EXPECT_EQ(click.sourceLine, "data/config.xml:11: note: scene 3 end, 10 s to 20 s");
}

TEST(Timeline, AGlidesEndsAreTakenWithAltAndShiftOnAnItemTakesItFree) {
    StripFixture strip;
    TimelineScript script = fourScenes();
    script.scenes[0].objects[0].easing = "smooth";  // the camera from 1 s to 9 s glides
    script.tempo = MusicTempo{120};
    strip.timeline.setScript(script);
    strip.timeline.setPlayhead(3000);
    const float y = strip.timeline.bands().objectRowTop(0) + 8, x0 = strip.x(9);
    // Without Alt the glide is scrubbed over.
    TimelineRequest plain = dragFrom(strip, x0, x0 + 61, y);
    EXPECT_FALSE(plain.retime);
    EXPECT_EQ(strip.clock.timeMS, static_cast<int>(std::lround(strip.timeline.view().secondsAt(x0 + 61, 6) * 1000)));
    strip.clock.timeMS = 3000;
    strip.timeline.setPlayhead(3000);
    const TimelineRequest withAlt = dragFrom(strip, x0, x0 + 61, y, false, true);
    ASSERT_TRUE(withAlt.retime);
    EXPECT_EQ(withAlt.retime->part, TimelineRetime::Part::ObjectEnd);
    EXPECT_DOUBLE_EQ(withAlt.retime->to, 10.5);
    // Shift pressed on a scene's bar: the scene follows the mouse to the millisecond, no pan.
    const float bar = strip.x(15);
    const double viewBefore = strip.timeline.view().first;
    strip.timeline.move(bar, strip.rowY(0));
    strip.apply(strip.timeline.press(bar, strip.rowY(0), 0, true, 0, strip.clock));
    strip.drag(bar + 30, strip.rowY(0));
    const TimelineRequest free = strip.release(bar + 61, strip.rowY(0));
    ASSERT_TRUE(free.retime);
    EXPECT_DOUBLE_EQ(free.retime->to, 11.287);
    EXPECT_EQ(strip.timeline.view().first, viewBefore);
}

TEST(TimelineLayout, ManyOverlappingScenesKeepTheirRowHeightAndScroll) {
    TimelineScript script;
    for (int i = 0; i < 12; ++i) script.scenes.push_back(scene("many", 3 + i, i * 0.5, 10 + i * 0.5));
    StripFixture strip;
    strip.timeline.setScript(script);
    TimelineBands bands = strip.timeline.bands();
    EXPECT_EQ(bands.rows, 12);
    EXPECT_EQ(bands.rowsShown, TimelineBands::mostRowsShown);
    EXPECT_FLOAT_EQ(bands.rowHeight, TimelineBands::minimumRowHeight);
    EXPECT_EQ(strip.timeline.layout().mostAtOnce(), 12);
    EXPECT_EQ(bands.objectRows, TimelineBands::mostObjectRows);
    // The rows shown are those from the first row on; Shift and the wheel scroll them, within the rows there are.
    strip.timeline.move(strip.x(9), strip.rowY(0));
    EXPECT_EQ(strip.timeline.hover().scene, 0u);
    strip.timeline.scroll(strip.x(9), strip.rowY(0), -3, true);
    bands = strip.timeline.bands();
    EXPECT_EQ(bands.firstRow, 3);
    EXPECT_EQ(strip.timeline.hover().scene, 3u);
    EXPECT_EQ(bands.rowAt(bands.rowsTop + 1), 3);
    EXPECT_FALSE(bands.rowShown(2));
    strip.timeline.scroll(strip.x(9), strip.rowY(0), -10, true);
    EXPECT_EQ(strip.timeline.bands().firstRow, 4);
    strip.timeline.scroll(strip.x(9), strip.rowY(0), 10, true);
    EXPECT_EQ(strip.timeline.bands().firstRow, 0);
    EXPECT_EQ(strip.timeline.view().secondsPerPixel, 15.5 / bands.width());  // no zoom on the way
}

TEST(Timeline, AShorterScriptDrawsTheViewInsideItAndALongerOneGivesItBack) {
    StripFixture strip;
    strip.timeline.scroll(strip.x(15), strip.rulerY(), 8);
    strip.timeline.scroll(strip.x(19), strip.rulerY(), 2);
    const TimelineView chosen = strip.timeline.view();
    ASSERT_GT(chosen.first, 6);
    // A save that loses the scenes after 6 s: the view is drawn inside the 6 s, its zoom kept.
    TimelineScript shorter;
    shorter.scenes = {scene("1 intro", 3, 0, 6)};
    strip.timeline.setScript(shorter);
    EXPECT_DOUBLE_EQ(strip.timeline.view().secondsPerPixel, chosen.secondsPerPixel);
    EXPECT_LE(strip.timeline.view().secondsAt(strip.timeline.bands().right, 6), 6 + 1e-9);
    // The good file saved back: the view the author chose, as it was.
    strip.timeline.setScript(fourScenes());
    EXPECT_EQ(strip.timeline.view(), chosen);
}
