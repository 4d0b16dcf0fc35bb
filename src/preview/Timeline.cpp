/*
 * Keeps the strip's state between events and answers the mouse with requests that the caller
 * carries out. Script, findings, window size and row scrolling pass through refit(), which brings
 * bands, view, playhead scenes and hover back in step. A gesture runs press(), drag(), release():
 * press() picks it and records where it began, drag() may turn a click into a scrub or a retime,
 * and release() closes it. A retime leaves as a request; the script on the strip stays as it was
 * loaded.
 */
#include "preview/Timeline.h"

#include <algorithm>
#include <cmath>

#include "preview/StripRetime.h"

namespace {
int msOf(double seconds) { return static_cast<int>(std::llround(std::max(0.0, seconds) * 1000)); }
}  // namespace

Timeline::Timeline(std::string configFile) : configFile(std::move(configFile)) { refit(); }

// Must run after a change to the script, the findings, the window size or the top row. The order
// matters: the view is fitted to the width of the new bands, and the hit test at the end reads
// bands, view and playhead scenes.
void Timeline::refit() {
    ++changes;
    stripBands = timelineBands(windowWidth, windowHeight, shape.rows(), shape.mostAtOnce(), firstRow);
    // The author's view stays theirs: only the view drawn is brought inside a script that became shorter.
    if (viewMoved) {
        shown = chosen;
        shown.clampTo(shape.length(), stripBands.width());
    } else {
        shown.fit(shape.length(), stripBands.width());
    }
    // Divides in float as setPlayhead() does, so that both name the same scenes when the playhead
    // stands right on a scene's edge.
    shape.scenesAt(static_cast<double>(static_cast<float>(playheadMS) / 1000.0f), scenesAtPlayhead);
    rehover();
}

void Timeline::rehover() {
    hovered = timelineHitAt(shape, shown, stripBands, scenesAtPlayhead, mouseX, mouseY);
    hoveredText = retimeShown ? timelineRetimeText(shape.script(), *retimeShown) : timelineHitText(shape, hovered);
}

void Timeline::setNotice(std::string words) {
    // press() clears the notice, so equal words must not raise the revision, or a plain click
    // would have the strip gathered again.
    if (words == noticeWords) return;
    noticeWords = std::move(words);
    ++changes;
}

void Timeline::setScript(TimelineScript script) {
    shape = TimelineLayout(std::move(script));
    // What a gesture began on may be gone; the gesture itself goes on in the new script.
    pressedOn = lastClickOn = {};
    lastClickMS.reset();
    // A retime being dragged ends with the script it was on.
    if (gesture == Gesture::Retime) gesture = Gesture::Scrub;
    // retimeAt() indexes scenes and objects by what was grabbed, without a check, so a grab from
    // the old script must not outlive it. A press that has not moved yet can then only become a
    // scrub.
    grabbed.reset();
    retimeShown.reset();
    refit();
}

void Timeline::setFindings(const std::vector<TimelineFindingSource>& found) {
    shape.setFindings(found);
    refit();
}

void Timeline::setWindowSize(int width, int height) {
    if (width == windowWidth && height == windowHeight) return;
    windowWidth = width;
    windowHeight = height;
    refit();
}

void Timeline::setPlayhead(int ms) {
    if (ms == playheadMS) return;
    playheadMS = ms;
    shape.scenesAt(static_cast<double>(static_cast<float>(ms) / 1000.0f), scenesAtPlayhead);
    // The marks under the mouse change with the scenes at the playhead.
    if (hovered.what == TimelineHit::What::Object || mouseY >= stripBands.objectsTop)
        rehover();
}

// The script time under x, held to the strip's width and to the script's length: with 100 s in
// view of a 90 s script, the right edge gives 90000.
int Timeline::msAt(float x) const {
    const float clamped = std::clamp(x, stripBands.left, stripBands.right);
    return std::min(msOf(shown.secondsAt(clamped, stripBands.left)), msOf(shape.length()));
}

// Tries the gestures in a fixed order: pan, a loop end, a double click, then a click that drag()
// may still change. A loop end therefore wins over a scene or a mark beneath it.
TimelineRequest Timeline::press(float x, float y, int button, bool shift, long long nowMS,
                                const TimelineClockFacts& clock, bool alt) {
    if (!contains(x, y)) return {};
    setNotice({});
    move(x, y);
    // Shift on something to retime takes it free of the snap; elsewhere it pans, as the right button does.
    freeRetime = button == 0 && shift && grab(hovered, x, alt);
    if (button == 2 || (button == 0 && shift && !freeRetime)) {
        gesture = Gesture::Pan;
        lastX = x;
        return {};
    }
    if (button != 0) return {};

    const PreviewLoop& loop = clock.loop;
    if (loop.in && loop.out && *loop.in != *loop.out) {
        // Measured in pixels, so the reach is the same at any zoom. On a tie the in point is
        // taken; the end that stays goes first in the pair that drag() sends.
        const double toIn = std::abs(shown.xOf(*loop.in / 1000.0, stripBands.left) - x);
        const double toOut = std::abs(shown.xOf(*loop.out / 1000.0, stripBands.left) - x);
        if (std::min(toIn, toOut) <= loopGrabPixels) {
            gesture = Gesture::LoopEnd;
            otherLoopEndMS = toIn <= toOut ? *loop.out : *loop.in;
            return {};
        }
    }

    const TimelineHit hit = hovered;
    const bool doubleClick = lastClickMS && nowMS - *lastClickMS <= doubleClickMS &&
                             std::abs(x - lastClickX) <= dragStartPixels && hit.what == TimelineHit::What::Scene &&
                             hit == lastClickOn;
    if (doubleClick) {
        const TimelineScene& scene = shape.script().scenes[hit.scene];
        // Forgotten, so that a third quick press starts a new click instead of looping again.
        lastClickMS.reset();
        gesture = Gesture::None;
        TimelineRequest request;
        request.loopMS = std::pair(msOf(scene.start), msOf(scene.end));
        return request;
    }
    lastClickMS = nowMS;
    lastClickOn = hit;
    lastClickX = x;

    gesture = Gesture::Click;
    pressX = x;
    // Kept as a time, since retimeAt() moves the grabbed time by the mouse's way from here. A
    // scene at 32 s pressed at 33 s and dragged to 34.5 s goes to 33.5 s before the snap, without
    // jumping to the mouse.
    pressSeconds = shown.secondsAt(x, stripBands.left);
    pressedOn = hit;
    grabbed = grab(hit, x, alt);
    pausedBeforeScrub = clock.paused;
    TimelineRequest request;
    request.seekMS = msAt(x);
    return request;
}

std::optional<TimelineRetime> Timeline::grab(const TimelineHit& hit, float x, bool alt) const {
    const std::vector<TimelineScene>& scenes = shape.script().scenes;
    TimelineRetime retime;
    retime.scene = hit.scene;
    if (hit.what == TimelineHit::What::Scene) {
        const TimelineScene& scene = scenes[hit.scene];
        const double toStart = std::abs(shown.xOf(scene.start, stripBands.left) - x);
        const double toEnd = std::abs(shown.xOf(scene.end, stripBands.left) - x);
        using Part = TimelineRetime::Part;
        // On a bar narrower than twice the reach, a press takes an end wherever it falls: in the
        // middle of a 6 pixel bar both ends are 3 away, and the tie goes to the start.
        retime.part = std::min(toStart, toEnd) > endGrabPixels ? Part::Scene : toStart <= toEnd ? Part::SceneStart : Part::SceneEnd;
        retime.from = retime.part == Part::SceneEnd ? scene.end : scene.start;
    } else if (hit.what == TimelineHit::What::Object) {
        const TimelineObject& object = scenes[hit.scene].objects[hit.object];
        // A glide's ends are its window, taken with Alt: a plain drag over the glide's bar scrubs.
        if (object.isGlide() && !alt) return std::nullopt;
        retime.object = hit.object;
        switch (hit.mark) {
            case TimelineHit::Mark::Start: retime.part = TimelineRetime::Part::ObjectStart; retime.from = object.start; break;
            case TimelineHit::Mark::End: retime.part = TimelineRetime::Part::ObjectEnd; retime.from = object.end; break;
            case TimelineHit::Mark::Landing:
                if (!object.landing) return std::nullopt;
                retime.part = TimelineRetime::Part::Landing;
                retime.from = *object.landing;
                break;
        }
    } else {
        return std::nullopt;
    }
    retime.to = retime.from;
    return retime;
}

double Timeline::snapped(double seconds, bool free) const {
    const MusicTempo& tempo = shape.script().tempo;
    if (!free && tempo.isKnown()) {
        // Zoomed in far enough, the grid is finer: half and quarter beats (sixteenths in 4/4) once they stand
        // snapSpacingPixels apart, so that a drag can land on what the script's times hold.
        int subdivisions = 1;
        // At 0.5 s a beat and 0.01 s a pixel, beats stand 50 pixels apart and halves 25, which is
        // enough; quarters at 12.5 are too close, so the grid is half beats.
        while (subdivisions < 4 &&
               tempo.secondsPerBeat() / (subdivisions * 2) / shown.secondsPerPixel >= snapSpacingPixels)
            subdivisions *= 2;
        return tempo.nearestBeat(seconds, subdivisions);
    }
    if (!free) {
        // The frames of the grid the capture tool renders: frame k at k * 1000 / 60 whole milliseconds.
        const long long frame = std::llround(seconds * PreviewClock::framesPerSecond);
        // Whole-number division cuts the fraction: 1.01 s is nearest to frame 61, which stands at
        // 1.016 s.
        return static_cast<double>(frame * 1000 / PreviewClock::framesPerSecond) / 1000.0;
    }
    return static_cast<double>(std::llround(seconds * 1000)) / 1000.0;
}

// Needs grabbed to be set. The limits come after the snap, so a time held at a limit may lie off
// the grid.
TimelineRetime Timeline::retimeAt(float x, bool free) const {
    TimelineRetime retime = *grabbed;
    const TimelineScene& scene = shape.script().scenes[retime.scene];
    double to = snapped(retime.from + shown.secondsAt(x, stripBands.left) - pressSeconds, free);
    // A millisecond at the least, so that nothing dragged ends before it begins.
    constexpr double least = 0.001;
    using Part = TimelineRetime::Part;
    switch (retime.part) {
        case Part::Scene: to = std::max(0.0, to); break;
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        case Part::SceneStart: to = std::clamp(to, 0.0, std::max(0.0, scene.end - least)); break;
        case Part::SceneEnd: to = std::max(to, scene.start + least); break;
        case Part::ObjectStart: {
            const TimelineObject& object = scene.objects[retime.object];
            // An object whose end does not come after its start may be moved up to the scene's
            // end.
            to = std::clamp(to, scene.start, std::max(scene.start, object.end > object.start ? object.end - least : scene.end));
            break;
        }
        case Part::ObjectEnd: to = std::max(to, scene.objects[retime.object].start + least); break;
        case Part::Landing: to = std::max(to, scene.start); break;
    }
    retime.to = to;
    return retime;
}

TimelineRequest Timeline::drag(float x, float y, const TimelineClockFacts& clock, bool shift) {
    mouseX = x;
    mouseY = y;
    TimelineRequest request;
    switch (gesture) {
        case Gesture::None: break;
        case Gesture::Pan:
            viewMoved = true;
            shown.panBy(lastX - x, shape.length(), stripBands.width());
            chosen = shown;
            lastX = x;
            break;
        case Gesture::LoopEnd: request.loopMS = std::pair(otherLoopEndMS, msAt(x)); break;
        case Gesture::Click:
            if (std::abs(x - pressX) < dragStartPixels) break;
            lastClickMS.reset();
            if (grabbed) {
                gesture = Gesture::Retime;
                retimeShown = retimeAt(x, shift || freeRetime);
                ++changes;
                break;
            }
            gesture = Gesture::Scrub;
            if (!clock.paused) request.paused = true;
            request.seekMS = msAt(x);
            break;
        case Gesture::Scrub: request.seekMS = msAt(x); break;
        case Gesture::Retime: {
            const TimelineRetime now = retimeAt(x, shift || freeRetime);
            if (now != retimeShown) {
                retimeShown = now;
                ++changes;
            }
            break;
        }
    }
    rehover();
    return request;
}

TimelineRequest Timeline::release(float x, float y, const TimelineClockFacts& clock, bool shift) {
    // The release counts as a last move, so its position and its Shift decide what is asked for.
    TimelineRequest request = drag(x, y, clock, shift);
    if (gesture == Gesture::Click) request.sourceLine = timelineSourceLine(shape, pressedOn, configFile);
    // Overrides a pause that drag() may have asked for in this same event.
    if (gesture == Gesture::Scrub && !pausedBeforeScrub) request.paused = false;
    // Dropped back on its old time, a retime asks for nothing.
    if (gesture == Gesture::Retime && retimeShown && retimeShown->to != retimeShown->from) request.retime = retimeShown;
    gesture = Gesture::None;
    grabbed.reset();
    if (retimeShown) {
        retimeShown.reset();
        ++changes;
        rehover();
    }
    return request;
}

void Timeline::move(float x, float y) {
    mouseX = x;
    mouseY = y;
    rehover();
}

void Timeline::scroll(float x, float y, float notches, bool shift) {
    if (!contains(x, y) || notches == 0) return;
    mouseX = x;
    mouseY = y;
    if (shift) {
        const int rows = std::clamp(firstRow - static_cast<int>(std::lround(notches)), 0, stripBands.lastFirstRow());
        if (rows != firstRow) {
            firstRow = rows;
            refit();
        }
        return;
    }
    viewMoved = true;
    shown.zoomAround(std::clamp(x, stripBands.left, stripBands.right), stripBands.left, std::pow(zoomPerNotch, notches),
                     shape.length(), stripBands.width());
    chosen = shown;
    rehover();
}
