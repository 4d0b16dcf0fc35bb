#include <algorithm>
#include <cmath>
#include <limits>

#include "check/Checks.h"
#include "check/ScriptClock.h"
#include "timeline/Object.h"
#include "timeline/SceneList.h"

namespace {
// Whether an object active over [start, end) of scene-local time shows at all in a scene whose local time runs
// from 0 towards actionLength (0 to actionLength for a positive one, 0 alone for 0, down from 0 for a negative).
bool showsInAction(float start, float end, float actionLength) {
    if (actionLength > 0) return end > 0 && start < actionLength;
    if (actionLength == 0) return start <= 0 && 0 < end;
    return start <= 0 && end > actionLength;
}

void checkSceneLengths(const ScriptOutline& outline, FindingList& findings) {
    for (const OutlineScene& scene : outline.scenes) {
        if (!(scene.length > 0)) {
            findings.error(scene.element.line(), describeScene(scene) + " has length " + secondsText(scene.length) +
                                                      ": it never plays");
        } else if (const float end = scene.startTime + scene.length; !(scene.startTime < end)) {
            // The window's end is a 32-bit float sum; a length lost against a far start leaves no window.
            findings.error(scene.element.line(), describeScene(scene) + " starting at " + secondsText(scene.startTime) +
                                                      " s ends there too in 32-bit floats: it never plays");
        } else if (!scene.element.has("length")) {
            findings.add(scene.element.line(), describeScene(scene) + " has no \"length\": it lasts " +
                                                    secondsText(scene.length) + " s");
        }
    }
}

void checkObjectWindows(const ScriptOutline& outline, FindingList& findings) {
    for (const OutlineScene& scene : outline.scenes) {
        for (const OutlineObject& object : scene.objects) {
            if (!object.object) continue;
            const float start = object.object->startTime;
            const float end = object.object->endTime;
            if (!(end > start)) {
                findings.add(object.element.line(), describeObject(object) + ": \"endTime\" " + secondsText(end) +
                                                        " is not after \"startTime\" " + secondsText(start) +
                                                        ": it never shows");
            } else if (scene.length > 0 && !showsInAction(start, end, scene.actionLength)) {
                findings.add(object.element.line(),
                             describeObject(object) + " is active from " + secondsText(start) + " s to " +
                                 secondsText(end) + " s, outside its scene's action from 0 s to " +
                                 secondsText(scene.actionLength) + " s: it never shows");
            }
        }
    }
}

struct PlayingScene {
    float start;
    float end;
    int line;
};

// The scenes that are ever active, in document order, with their lines.
std::vector<PlayingScene> playingScenes(const CheckContext& context) {
    std::vector<PlayingScene> playing;
    const auto& scenes = context.playedScenes.scenes;
    const auto& outlined = context.show.outline.scenes;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const Scene& scene = *scenes[i];
        const float end = scene.startTime + scene.length;
        if (!(scene.startTime < end)) continue;
        playing.push_back({scene.startTime, end, i < outlined.size() ? outlined[i].element.line() : 0});
    }
    return playing;
}

// A moment of the clock inside the script where no scene is active ends the show there. The scenes are swept in
// order of their starts, so a script of many scenes takes no longer than sorting them.
void checkCoverage(const CheckContext& context, FindingList& findings) {
    std::vector<PlayingScene> playing = playingScenes(context);
    if (playing.empty()) {
        findings.error(context.show.outline.scenesLine, "the script has no scene that plays: the show ends at once");
        return;
    }
    // Equal starts keep document order, so a gap names the first of the scenes that end it.
    std::stable_sort(playing.begin(), playing.end(),
                     [](const PlayingScene& a, const PlayingScene& b) { return a.start < b.start; });
    if (!context.playedScenes.isRunning(0)) {
        findings.error(playing.front().line, "the script starts at " + secondsText(playing.front().start) +
                                                  " s, not at 0: no scene is active at 0, so the show ends at once");
    }
    // Every scene before `next` in start order ends at or before `coveredTo`.
    float coveredTo = -std::numeric_limits<float>::infinity();
    for (const PlayingScene& next : playing) {
        if (coveredTo > -std::numeric_limits<float>::infinity()) {
            const float gapStart = firstScriptClockTimeFrom(coveredTo);
            if (gapStart < next.start && gapStart >= 0 && !std::isinf(gapStart)) {
                findings.error(next.line, "no scene is active from " + secondsText(gapStart) +
                                              " s until this scene starts at " + secondsText(next.start) +
                                              " s: the show ends at " + secondsText(gapStart) + " s");
            }
        }
        coveredTo = std::max(coveredTo, next.end);
    }
}
}  // namespace

void checkTimes(const CheckContext& context, FindingList& findings) {
    checkSceneLengths(context.show.outline, findings);
    checkObjectWindows(context.show.outline, findings);
    checkCoverage(context, findings);
}

float showEnd(const SceneList& played) {
    std::vector<std::pair<float, float>> windows;
    for (const auto& scene : played.scenes) {
        const float end = scene->startTime + scene->length;
        if (scene->startTime < end) windows.emplace_back(scene->startTime, end);
    }
    std::sort(windows.begin(), windows.end());
    // `clock` is the first clock value that no scene taken so far covers; a scene that starts after it leaves it
    // uncovered for good.
    float clock = 0;
    for (const auto& [start, end] : windows) {
        if (start > clock) break;
        if (end > clock) clock = firstScriptClockTimeFrom(end);
    }
    return clock;
}
