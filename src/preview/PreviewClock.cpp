#include "preview/PreviewClock.h"

#include <algorithm>
#include <cmath>

namespace {
// Script times beyond a day are treated as a day: the clock's milliseconds stay well inside an int.
constexpr double longestScriptMS = 24.0 * 60 * 60 * 1000;
// How far a scene's first or last millisecond can lie from its start or end times 1000, by float rounding.
constexpr int roundingSlack = 8;
constexpr int playingPageUpGraceMS = 500;

// The end is exclusive: a scene from 0 with length 2 runs at 1999 ms but not at 2000, and one of
// length 0 never runs.
bool activeAt(const SceneSpan& span, int ms) {
    const float t = static_cast<float>(ms) / 1000.0f;
    const float end = span.start + span.length;
    return span.start <= t && t < end;
}

// The negated test sends NaN to 0 along with zero and negative times; a plain ms <= 0 would let
// NaN through to the cast.
int clampedMS(double ms) {
    if (!(ms > 0)) return 0;
    return static_cast<int>(std::min(std::ceil(ms), longestScriptMS));
}
}  // namespace

int nextFrameMS(int ms) {
    // A day of milliseconds times 60 is about 5.2 billion, too large for a 32-bit int. From 16 the
    // estimate is k = 0, and the loop passes 0 and 16 to return 33.
    long long k = static_cast<long long>(ms) * PreviewClock::framesPerSecond / 1000;
    while (k * 1000 / PreviewClock::framesPerSecond <= ms) ++k;
    return static_cast<int>(k * 1000 / PreviewClock::framesPerSecond);
}

int previousFrameMS(int ms) {
    if (ms <= 0) return 0;
    // Starts one above the estimate and walks down to a grid time strictly before ms: from 33 it
    // tries k = 2 (33), then returns 16 for k = 1.
    long long k = static_cast<long long>(ms) * PreviewClock::framesPerSecond / 1000 + 1;
    while (k > 0 && k * 1000 / PreviewClock::framesPerSecond >= ms) --k;
    return static_cast<int>(k * 1000 / PreviewClock::framesPerSecond);
}

void PreviewClock::setScript(const std::vector<SceneSpan>& scenes) {
    spans = scenes;
    starts.clear();
    windows.clear();
    lastFrame = 0;
    for (const SceneSpan& span : spans) {
        // The first and the last millisecond at which the scene runs, found near its start and end times.
        const int first = clampedMS(static_cast<double>(span.start) * 1000.0);
        int start = first;
        while (start < first + roundingSlack && !activeAt(span, start)) ++start;
        if (!activeAt(span, start)) continue;
        starts.push_back(start);
        int last = clampedMS(static_cast<double>(span.start + span.length) * 1000.0);
        for (int i = 0; i < roundingSlack && last > start && !activeAt(span, last); ++i) --last;
        if (!activeAt(span, last)) last = start;
        windows.push_back({start, last});
        lastFrame = std::max(lastFrame, last);
    }
    std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.first < b.first; });
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const bool wasStoppedAtEnd = stoppedAtEnd;
    // The time the author chose stays theirs: drawn inside a script that ends earlier, and back at the load that
    // runs there again.
    const int drawn = std::clamp(chosenTime, 0, lastFrame);
    if (drawn != time) moveTo(drawn);
    clamped = drawn != chosenTime;
    // Where the old script ended, the new one may run on: then there is more to play from here.
    stoppedAtEnd = wasStoppedAtEnd && !isRunningAt(stoppedBeforeMS);
    if (stoppedAtEnd) stoppedBeforeMS = firstIdleAfter(time);
}

int PreviewClock::firstIdleAfter(int ms) const {
    // The windows are in order of their first millisecond, so one pass follows scenes that overlap or touch.
    int at = ms + 1;
    // With windows 0-1999 and 2000-2999, 1999 gives 2000 and then 3000; a window that starts later
    // than that leaves a gap and ends the pass.
    for (const Window& window : windows) {
        if (window.first > at) break;
        if (at <= window.last) at = window.last + 1;
    }
    return at;
}

bool PreviewClock::isRunningAt(int ms) const {
    return std::any_of(spans.begin(), spans.end(), [ms](const SceneSpan& span) { return activeAt(span, ms); });
}

PreviewClock::Step PreviewClock::follow(int musicMS) {
    if (paused) return Step::Followed;
    const int previous = time;
    if (loopPoints.active() && previous < loopPoints.to() && musicMS >= loopPoints.to()) {
        seek(loopPoints.from());
        return Step::LoopedBack;
    }
    if (!isRunningAt(musicMS)) {
        if (loopPoints.active() && loopPoints.from() <= previous && previous < loopPoints.to()) {
            seek(loopPoints.from());
            return Step::LoopedBack;
        }
        // The production's last frame is the one before the update that finds no scene running. A time held
        // inside a shorter script stays the author's to come back to.
        const int held = isRunningAt(previous) ? previous : musicMS;
        if (clamped) moveTo(held);
        else seek(held);
        paused = true;
        stoppedAtEnd = true;
        stoppedBeforeMS = firstIdleAfter(time);
        return Step::StoppedAtEnd;
    }
    time = musicMS;
    if (!clamped) chosenTime = time;
    return Step::Followed;
}

void PreviewClock::apply(PreviewAction action) {
    switch (action) {
        case PreviewAction::TogglePause: paused ? resume() : setPaused(true); break;
        case PreviewAction::SecondBack: seek(time - 1000); break;
        case PreviewAction::SecondOn: seek(time + 1000); break;
        case PreviewAction::FineBack: paused ? stepFrame(-1) : seek(time - 100); break;
        case PreviewAction::FineOn: paused ? stepFrame(1) : seek(time + 100); break;
        case PreviewAction::PreviousScene: previousScene(); break;
        case PreviewAction::NextScene: nextScene(); break;
        case PreviewAction::Home: seek(0); break;
        case PreviewAction::LoopIn:
            loopPoints.in = time;
            if (loopPoints.out) loopPoints.enabled = true;
            break;
        case PreviewAction::LoopOut:
            loopPoints.out = time;
            if (loopPoints.in) loopPoints.enabled = true;
            break;
        case PreviewAction::ToggleLoop:
            if (loopPoints.in && loopPoints.out) loopPoints.enabled = !loopPoints.enabled;
            break;
        case PreviewAction::None:
        case PreviewAction::Reload:
        case PreviewAction::ToggleOverlay:
        case PreviewAction::ToggleStrip:
        case PreviewAction::Undo:
        case PreviewAction::Redo:
        case PreviewAction::Quit: break;
    }
}

// Unpausing goes through resume, so a stop at the script's end is handled as it is for the key.
void PreviewClock::setPaused(bool pause) {
    if (!pause && paused) {
        resume();
        return;
    }
    paused = pause;
}

void PreviewClock::resume() {
    paused = false;
    if (!stoppedAtEnd) return;
    // Strictly after the held time: stopped at 1999 with starts at 0 and 5000, playing goes on at
    // 5000.
    auto after = std::upper_bound(starts.begin(), starts.end(), time);
    if (after != starts.end()) seek(*after);
    else seek(loopPoints.active() ? loopPoints.from() : 0);
}

void PreviewClock::moveTo(int ms) {
    time = std::clamp(ms, 0, lastFrame);
    stoppedAtEnd = false;
    ++moveCount;
}

void PreviewClock::seek(int ms) {
    moveTo(ms);
    chosenTime = time;
    clamped = false;
}

void PreviewClock::setLoop(int fromMS, int toMS) {
    loopPoints.in = fromMS;
    loopPoints.out = toMS;
    loopPoints.enabled = true;
}

void PreviewClock::stepFrame(int direction) { seek(direction > 0 ? nextFrameMS(time) : previousFrameMS(time)); }

void PreviewClock::previousScene() {
    // With starts at 2000 and 5000, playing at 5300 looks before 4800 and goes to 2000, while at
    // 5600 it goes to 5000.
    const int before = paused ? time : time - playingPageUpGraceMS;
    auto at = std::lower_bound(starts.begin(), starts.end(), before);
    if (at == starts.begin()) {
        seek(0);
        return;
    }
    seek(*std::prev(at));
}

void PreviewClock::nextScene() {
    auto after = std::upper_bound(starts.begin(), starts.end(), time);
    // After the last start nothing happens, and no move is counted.
    if (after != starts.end()) seek(*after);
}
