#include "preview/StripRetime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "check/Finding.h"
#include "preview/TimelineLayout.h"

namespace {
using Part = TimelineRetime::Part;

bool isObjectPart(Part part) { return part == Part::ObjectStart || part == Part::ObjectEnd || part == Part::Landing; }

// Whether an attribute's text is written in seconds: a number, as the production reads one (its longest prefix).
bool inSeconds(const std::optional<std::string>& written) {
    if (!written || looksLikeBarBeat(*written)) return false;
    char* end = nullptr;
    std::strtod(written->c_str(), &end);
    return end != written->c_str();
}

// The text for a point of the music at `seconds` of script time in the form of `written` (none: absent); `counted`
// is the same point in the seconds the attribute counts (its scene's own for an object).
std::string pointText(const std::optional<std::string>& written, double seconds, double counted, const MusicTempo& tempo) {
    // Seconds stay seconds; a bar and beat stays one, and a keyword or an absent time becomes one, where the tempo
    // is known.
    if (!inSeconds(written) && tempo.isKnown()) {
        const std::string beat = tempo.formatBarBeat(seconds);
        if (!beat.empty()) return beat;
    }
    return secondsAttribute(counted);
}
}  // namespace

std::string secondsAttribute(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    // Six decimals at the most: a microsecond is finer than any frame or beat.
    seconds = std::round(seconds * 1e6) / 1e6;
    const float target = static_cast<float>(seconds);
    char text[64];
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
        if (static_cast<float>(std::strtod(text, nullptr)) == target) break;
    }
    std::string written = text;
    if (written == "-0") written = "0";
    return written;
}

RetimeEdit retimeEdit(const TimelineScript& script, const TimelineRetime& retime, std::string_view document) {
    RetimeEdit edit;
    if (retime.scene >= script.scenes.size()) {
        edit.error = "the scene is no longer on the strip";
        return edit;
    }
    const TimelineScene& scene = script.scenes[retime.scene];
    const MusicTempo& tempo = script.tempo;
    edit.element.scene = retime.scene;
    edit.line = scene.line;
    edit.what = "scene " + scene.label;
    const TimelineObject* object = nullptr;
    if (isObjectPart(retime.part)) {
        if (retime.object >= scene.objects.size()) {
            edit.error = "the object is no longer on the strip";
            return edit;
        }
        object = &scene.objects[retime.object];
        edit.element.object = object->tag;
        edit.line = object->line;
        edit.what = timelineObjectLabel(*object) + " in scene " + scene.label;
    }
    // The strip's script and the bytes must be of one load: the tag stands where the strip found it.
    if (elementLine(document, edit.element) != edit.line || edit.line <= 0) {
        edit.error = "config.xml no longer holds it at line " + std::to_string(edit.line);
        return edit;
    }
    const auto written = [&](const char* attribute) { return attributeText(document, edit.element, attribute); };
    const auto local = [&](double seconds) { return (seconds - scene.start) * scene.timeScale; };
    const auto point = [&](const char* attribute, double seconds, double counted) {
        edit.changes.push_back({attribute, pointText(written(attribute), seconds, counted, tempo)});
    };
    // A new length keeps the scene's pace: a written actionLength follows it at the scene's time scale, so that
    // what the scene holds stays where it was on the music (the time scale would stretch it otherwise).
    const auto length = [&](double seconds) {
        edit.changes.push_back({"length", secondsAttribute(seconds)});
        if (written("actionLength")) edit.changes.push_back({"actionLength", secondsAttribute(seconds * scene.timeScale)});
    };
    switch (retime.part) {
        case Part::Scene: point("startTime", retime.to, retime.to); break;
        case Part::SceneStart:
            point("startTime", retime.to, retime.to);
            length(scene.end - retime.to);
            break;
        case Part::SceneEnd: length(retime.to - scene.start); break;
        case Part::ObjectStart: point("startTime", retime.to, local(retime.to)); break;
        case Part::ObjectEnd: point("endTime", retime.to, local(retime.to)); break;
        case Part::Landing:
            // A launch without a landing of its own gets one: its flight then lasts to the dropped time.
            point("landTime", retime.to, local(retime.to));
            break;
    }
    return edit;
}

std::string timelineRetimeText(const TimelineScript& script, const TimelineRetime& retime) {
    if (retime.scene >= script.scenes.size()) return {};
    const TimelineScene& scene = script.scenes[retime.scene];
    std::string what = "scene " + scene.label;
    if (isObjectPart(retime.part) && retime.object < scene.objects.size())
        what = timelineObjectLabel(scene.objects[retime.object]);
    const char* part = "start";
    switch (retime.part) {
        case Part::Scene: part = "start"; break;
        case Part::SceneStart: part = "start (the end stays)"; break;
        case Part::SceneEnd: part = "end"; break;
        case Part::ObjectStart: part = "start"; break;
        case Part::ObjectEnd: part = "end"; break;
        case Part::Landing: part = "landing"; break;
    }
    std::string text = what + ": " + part + " " + secondsText(retime.from) + " s -> " + secondsText(retime.to) + " s";
    const std::string beat = script.tempo.formatBarBeat(retime.to);
    if (!beat.empty()) text += " (" + beat + ")";
    return text + (script.tempo.isKnown() ? "   snaps to beats" : "   snaps to frames") + ", Shift: free";
}
