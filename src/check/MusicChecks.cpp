#include <cmath>

#include "check/Checks.h"
#include "timeline/SceneList.h"

namespace {
// Whole milliseconds, as the clock counts them; in double precision, so that no length is too large to compare.
double milliseconds(double seconds) { return std::round(seconds * 1000.0); }
}  // namespace

void checkMusic(const CheckContext& context, FindingList& findings) {
    if (!context.show.musicLoaded) return;  // the production's own message says so
    const auto& scenes = context.playedScenes.scenes;
    const auto& outlined = context.show.outline.scenes;
    float scriptEnd = 0;
    int line = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const float end = scenes[i]->startTime + scenes[i]->length;
        if (!(scenes[i]->startTime < end) || !(end > scriptEnd)) continue;
        scriptEnd = end;
        line = i < outlined.size() ? outlined[i].element.line() : 0;
    }
    const bool past = std::isinf(scriptEnd) || milliseconds(scriptEnd) > milliseconds(context.show.musicSeconds);
    if (!past) return;
    findings.add(line, "the script runs to " + secondsText(scriptEnd) + " s, past the end of the music " +
                           quotedText(context.show.musicFile) + " at " + secondsText(context.show.musicSeconds) +
                           " s: the rest runs in silence");
}
