#include "preview/Timeline.h"

#include <algorithm>
#include <cmath>

namespace {
int msOf(double seconds) { return static_cast<int>(std::llround(std::max(0.0, seconds) * 1000)); }
}  // namespace

Timeline::Timeline(std::string configFile) : configFile(std::move(configFile)) { refit(); }

void Timeline::refit() {
    ++changes;
    stripBands = timelineBands(windowWidth, windowHeight, shape.rows());
    if (viewMoved) shown.clampTo(shape.length(), stripBands.width());
    else shown.fit(shape.length(), stripBands.width());
    shape.scenesAt(static_cast<double>(static_cast<float>(playheadMS) / 1000.0f), scenesAtPlayhead);
    rehover();
}

void Timeline::rehover() {
    hovered = timelineHitAt(shape, shown, stripBands, scenesAtPlayhead, mouseX, mouseY);
    hoveredText = timelineHitText(shape, hovered);
}

void Timeline::setScript(TimelineScript script) {
    shape = TimelineLayout(std::move(script));
    // What a gesture began on may be gone; the gesture itself goes on in the new script.
    pressedOn = lastClickOn = {};
    lastClickMS.reset();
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

int Timeline::msAt(float x) const {
    const float clamped = std::clamp(x, stripBands.left, stripBands.right);
    return std::min(msOf(shown.secondsAt(clamped, stripBands.left)), msOf(shape.length()));
}

TimelineRequest Timeline::press(float x, float y, int button, bool shift, long long nowMS,
                                const TimelineClockFacts& clock) {
    if (!contains(x, y)) return {};
    move(x, y);
    if (button == 2 || (button == 0 && shift)) {
        gesture = Gesture::Pan;
        lastX = x;
        return {};
    }
    if (button != 0) return {};

    const PreviewLoop& loop = clock.loop;
    if (loop.in && loop.out && *loop.in != *loop.out) {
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
    pressedOn = hit;
    pausedBeforeScrub = clock.paused;
    TimelineRequest request;
    request.seekMS = msAt(x);
    return request;
}

TimelineRequest Timeline::drag(float x, float y, const TimelineClockFacts& clock) {
    mouseX = x;
    mouseY = y;
    TimelineRequest request;
    switch (gesture) {
        case Gesture::None: break;
        case Gesture::Pan:
            viewMoved = true;
            shown.panBy(lastX - x, shape.length(), stripBands.width());
            lastX = x;
            break;
        case Gesture::LoopEnd: request.loopMS = std::pair(otherLoopEndMS, msAt(x)); break;
        case Gesture::Click:
            if (std::abs(x - pressX) < dragStartPixels) break;
            gesture = Gesture::Scrub;
            lastClickMS.reset();
            if (!clock.paused) request.paused = true;
            request.seekMS = msAt(x);
            break;
        case Gesture::Scrub: request.seekMS = msAt(x); break;
    }
    rehover();
    return request;
}

TimelineRequest Timeline::release(float x, float y, const TimelineClockFacts& clock) {
    TimelineRequest request = drag(x, y, clock);
    if (gesture == Gesture::Click) request.sourceLine = timelineSourceLine(shape, pressedOn, configFile);
    if (gesture == Gesture::Scrub && !pausedBeforeScrub) request.paused = false;
    gesture = Gesture::None;
    return request;
}

void Timeline::move(float x, float y) {
    mouseX = x;
    mouseY = y;
    rehover();
}

void Timeline::scroll(float x, float y, float notches) {
    if (!contains(x, y) || notches == 0) return;
    viewMoved = true;
    shown.zoomAround(std::clamp(x, stripBands.left, stripBands.right), stripBands.left, std::pow(zoomPerNotch, notches),
                     shape.length(), stripBands.width());
    mouseX = x;
    mouseY = y;
    rehover();
}
