/*
 * Places findings by looking up each one's line in a map from source line to start time, built
 * from the script's scenes and objects.
 */
#include "preview/TimelineScript.h"

#include <map>

std::vector<TimelineFinding> placeFindings(const TimelineScript& script, const std::vector<TimelineFindingSource>& found) {
    // The first element on each line: a scene's tag and its first object may share one.
    std::map<int, double> startOfLine;
    for (const TimelineScene& scene : script.scenes) {
        // emplace keeps an entry that is already there: with a scene starting at 8 s and its
        // object at 10 s on one line, findings there stand at 8 s.
        if (scene.line > 0) startOfLine.emplace(scene.line, scene.start);
        for (const TimelineObject& object : scene.objects)
            if (object.line > 0) startOfLine.emplace(object.line, object.start);
    }
    std::vector<TimelineFinding> placed;
    for (const TimelineFindingSource& finding : found) {
        const auto at = startOfLine.find(finding.line);
        if (finding.line <= 0 || at == startOfLine.end()) continue;
        placed.push_back({at->second, finding.error, finding.line, finding.text});
    }
    return placed;
}
