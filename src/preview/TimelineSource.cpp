/*
 * Builds the strip's script by pairing the loaded scenes and objects with line numbers from a
 * second read of config.xml, and reduces a checker report to the findings the strip can place.
 * timelineScriptOf collects the lines first, then walks the scenes by index and turns scene-local
 * times into script seconds inside each scene's window. The pairing is by position alone, so
 * objectLines has to skip the tags that made no object.
 */
#include "preview/TimelineSource.h"

#include <algorithm>
#include <cmath>

#include "map/Launch.h"
#include "preview/PreviewOverlay.h"
#include "show/ObjectFactory.h"
#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/SceneList.h"
#include "timeline/Shake.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/Text.h"

namespace {
constexpr size_t longestTextLabel = 24;

// The lines of every scene tag and, for each, of the object tags that made an object (a known type).
std::vector<std::vector<int>> objectLines(std::vector<int>& sceneLines) {
    std::vector<std::vector<int>> lines;
    const ofLogLevel threshold = ofGetLogLevel();
    ofSetLogLevel(OF_LOG_SILENT);  // the production's load has said what is wrong with the document
    ofxXmlSettings reader;
    if (reader.loadFile("config.xml") && reader.pushTag("scenes")) {
        for (int i = 0, n = reader.getNumTags("scene"); i < n; ++i) {
            sceneLines.push_back(reader.getLineNumber("scene", i));
            // Added before the scene is entered, so that entry i still belongs to scene i when
            // pushTag fails.
            lines.emplace_back();
            if (!reader.pushTag("scene", i)) continue;
            for (int j = 0, m = reader.getNumTags("object"); j < m; ++j) {
                // The object made here only tests the type and is destroyed at once. Of three tags
                // whose second has an unknown type, two lines are kept, so the third tag's line is
                // entry 1, like its object.
                if (createObject(reader.getAttribute("object", "type", std::string("none"), j)))
                    lines.back().push_back(reader.getLineNumber("object", j));
            }
            reader.popTag();
        }
        reader.popTag();
    }
    // A return added above this line would leave the log silent.
    ofSetLogLevel(threshold);
    return lines;
}

TimelineKind kindOf(const Object& object) {
    // The first cast that succeeds decides, so a class derived from another one listed here would
    // have to be tested before its base.
    if (dynamic_cast<const Camera*>(&object)) return TimelineKind::Camera;
    if (dynamic_cast<const Launch*>(&object)) return TimelineKind::Launch;
    if (dynamic_cast<const Fade*>(&object)) return TimelineKind::Fade;
    if (dynamic_cast<const Shake*>(&object)) return TimelineKind::Shake;
    if (dynamic_cast<const Text*>(&object)) return TimelineKind::Text;
    return TimelineKind::Picture;
}

std::string labelOf(const Object& object) {
    if (!object.name.empty() && object.name != "not set") return ofEscapeControlBytes(object.name);
    if (const auto* text = dynamic_cast<const Text*>(&object)) {
        // The cut counts bytes of the raw text, before escaping: 24 bytes show whole, 25 lose the
        // last one and gain the dots.
        std::string shown = text->text.substr(0, longestTextLabel);
        return "\"" + ofEscapeControlBytes(shown) + (text->text.size() > longestTextLabel ? "...\"" : "\"");
    }
    return {};
}
}  // namespace

TimelineScript timelineScriptOf(const SceneList* scenes) {
    TimelineScript script;
    if (!scenes) return script;
    std::vector<int> sceneLines;
    const std::vector<std::vector<int>> lines = objectLines(sceneLines);
    for (size_t i = 0; i < scenes->scenes.size(); ++i) {
        const Scene& scene = *scenes->scenes[i];
        TimelineScene shown;
        shown.label = ofEscapeControlBytes(sceneLabel(static_cast<int>(i) + 1, scene.name));
        shown.line = i < sceneLines.size() ? sceneLines[i] : 0;
        // The scene runs while start <= t < start + length, in the production's 32-bit floats.
        const float end = scene.startTime + scene.length;
        // The float sum can swallow a short length: a start of 100000000 plus 1 is still
        // 100000000, so such a scene does not run.
        const bool runs = std::isfinite(scene.startTime) && std::isfinite(end) && scene.startTime < end;
        shown.start = runs ? scene.startTime : 0;
        shown.end = runs ? end : shown.start;
        // Scene-local time runs timeScale times as fast as the script's.
        const bool scaled = std::isfinite(scene.timeScale) && scene.timeScale > 0;
        // In a scene from 10 to 20 s with timeScale 2, local 6 becomes 13 s, and local 40 would be
        // 30 s and is clamped to 20. NaN is caught first because std::clamp would pass it through.
        const auto scriptTime = [&](float local) {
            const double t = scaled ? shown.start + static_cast<double>(local) / scene.timeScale : shown.start;
            return std::isnan(t) ? shown.start : std::clamp(t, shown.start, shown.end);
        };
        for (size_t j = 0; j < scene.objects.size(); ++j) {
            const Object& object = *scene.objects[j];
            TimelineObject mark;
            mark.kind = kindOf(object);
            mark.label = labelOf(object);
            mark.line = i < lines.size() && j < lines[i].size() ? lines[i][j] : 0;
            mark.start = scriptTime(object.startTime);
            mark.end = std::max(mark.start, scriptTime(object.endTime));
            if (const auto* launch = dynamic_cast<const Launch*>(&object)) {
                // A negative or NaN flight time counts as 0, since std::max returns its first
                // argument unless the second is greater.
                const float landing = object.startTime + std::max(0.0f, launch->flightTime);
                if (scaled && std::isfinite(landing)) {
                    const double at = shown.start + static_cast<double>(landing) / scene.timeScale;
                    // A landing outside the window is dropped, not clamped like the start and end,
                    // and one exactly at the scene's end counts as outside.
                    if (at >= shown.start && at < shown.end) mark.landing = at;
                }
            }
            shown.objects.push_back(std::move(mark));
        }
        script.scenes.push_back(std::move(shown));
    }
    return script;
}

std::vector<TimelineFindingSource> timelineFindingsOf(const CheckReport& report) {
    std::vector<TimelineFindingSource> found;
    const std::string config = "data/config.xml";
    for (const Finding& finding : report.findings) {
        // Only the end of the path has to match, whatever folder precedes it. The size test must
        // come first, as the subtraction would wrap around for a shorter name.
        const bool inConfig = finding.file.size() >= config.size() &&
                              finding.file.compare(finding.file.size() - config.size(), config.size(), config) == 0;
        if (!inConfig || finding.line <= 0) continue;
        found.push_back({finding.line, finding.severity == Severity::Error, formatFinding(finding)});
    }
    return found;
}
