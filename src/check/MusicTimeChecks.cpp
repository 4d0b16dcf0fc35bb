/*
 * Judges the times of a show against the tempo of its music and against what is on screen, and
 * adds a finding wherever they do not fit. checkMusicTimes runs five independent passes over one
 * CheckContext. Some passes look at what the loaders read (the recorded attribute texts), others
 * at the loaded scenes and objects with their computed times. The passes share no state but the
 * findings list, and none of them changes the show.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "check/Checks.h"
#include "map/Launch.h"
#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/MusicTempo.h"
#include "timeline/Object.h"
#include "timeline/Scene.h"
#include "timeline/SceneList.h"
#include "timeline/Shake.h"
#include "toolkit/utils/ofNumberPrefix.h"

namespace {
// A landing closer than this to a beat is on it: what 32-bit scene times leave of a time placed on the beat.
constexpr double onTheBeat = 1e-4;
// Closer than a frame at 60 frames a second is too close to be meant off the beat.
constexpr double oneFrame = 1.0 / 60;
// Stretches of black shorter than this are rounding between windows that were meant to meet.
constexpr double shortestBlack = 1e-3;

// Goes through float before printing, so the message shows the time at the precision of a float.
// For "17:2.5" the leading number is 17, which gives "reads as 17 s"; a text with no leading
// number gives "is not read".
std::string readsAs(const std::string& text) {
    double value = 0;
    return ofParseDoublePrefix(text.c_str(), value) ? "reads as " + secondsText(static_cast<float>(value)) + " s"
                                                    : "is not read";
}

// Stops at the first problem that applies. Without a tempo no bar and beat can be placed, which is
// the one case here reported as an error; a malformed text or a beat past the end of its bar is a
// warning.
void checkBarBeat(const MusicTempo& tempo, int line, const std::string& attribute, const std::string& text,
                  FindingList& findings) {
    const std::string written = quotedText(attribute) + " " + quotedText(text);
    if (!tempo.isKnown()) {
        findings.error(line, written + " is a bar and beat, but the script names no tempo: the time cannot be "
                                       "placed and " + readsAs(text) +
                                 "; name it in <appSettings> as <music bpm=\"120\" beatsPerBar=\"4\" firstBeat=\"0\"/>");
        return;
    }
    const std::optional<BarBeat> point = parseBarBeat(text);
    if (!point) {
        findings.add(line, written + " is not a bar and beat (bar and beat count from 1, as in \"17:2.5\"): it " +
                               readsAs(text));
        return;
    }
    // Beats count from 1 and may have a fraction, so a bar of 4 beats holds everything from 1 up
    // to, but not including, 5: beat 4.5 passes and beat 5 is reported, being the first beat of
    // the next bar. The sum is made in double so that a very large beatsPerBar cannot overflow.
    if (point->beat >= static_cast<double>(tempo.beatsPerBar) + 1) {
        const std::string meant = tempo.formatBarBeat(*tempo.secondsOf(*point));
        findings.add(line, written + " has beat " + secondsText(point->beat) + " in a bar of " +
                               std::to_string(tempo.beatsPerBar) + " beats: it is " +
                               (meant.empty() ? "in a later bar" : quotedText(meant)));
    }
}

void checkTimeTexts(const CheckContext& context, FindingList& findings) {
    const MusicTempo& tempo = context.playedScenes.tempo;
    for (const auto& [key, reads] : context.show.reads) {
        std::set<std::string_view> seen;
        for (const AttributeRead& read : reads) {
            // The order of the tests matters: an attribute enters `seen` only once it is known to
            // have a text and to be a time. The same attribute can be recorded again with another
            // kind or default value, and `seen` keeps that from giving the same finding twice.
            if (!read.text || !isTimeAttribute(key, read.attribute) || !seen.insert(read.attribute).second) continue;
            if (looksLikeBarBeat(*read.text)) checkBarBeat(tempo, key.line, read.attribute, *read.text, findings);
        }
    }
}

void checkFirstSceneAfter(const CheckContext& context, FindingList& findings) {
    const auto& scenes = context.show.outline.scenes;
    if (scenes.empty()) return;
    // Uses the recorded text rather than the computed start time, because a scene that starts at 0
    // s does not show whether "after" was written.
    const AttributeRead* start = findRead(readsOf(context.show.reads, scenes.front().element.key), "startTime");
    if (!start || !start->text || *start->text != afterPreviousSceneKeyword) return;
    findings.add(scenes.front().element.line(), describeScene(scenes.front()) +
                                                    " starts \"after\" the scene before it, but it is the first "
                                                    "scene: it starts at 0 s");
}

// A line of 0 means there is no tempo tag to judge. The two findings are independent, so one tag
// can get both.
void checkTempoTag(const CheckContext& context, FindingList& findings) {
    const int line = context.show.outline.musicTempoLine;
    if (line == 0) return;
    if (!context.playedScenes.tempo.isKnown()) {
        findings.add(line, "<music> names no tempo (a \"bpm\" above 0): times in bars and beats cannot be placed");
    }
    // Built by hand, so line, tag and index must all equal those the reads were recorded under;
    // ElementKey compares all three.
    const ElementKey key{line, "music", 0};
    const AttributeRead* beats = findRead(readsOf(context.show.reads, key), "beatsPerBar");
    int value = 0;
    // Only a number below 1 is reported: "0" and "-3" are, while an absent attribute or a text
    // without a leading number passes silently.
    if (beats && beats->text && ofParseIntPrefix(beats->text->c_str(), value) && value < 1) {
        findings.add(line, "\"beatsPerBar\" " + std::to_string(value) + " is not 1 or more: bars of 4 beats are used");
    }
}

// A landing a few milliseconds off a beat was most likely meant on it (a time worked out by hand in the scene's
// local seconds).
void checkLandings(const CheckContext& context, FindingList& findings) {
    const MusicTempo& tempo = context.playedScenes.tempo;
    if (!tempo.isKnown()) return;
    for (const OutlineScene& scene : context.show.outline.scenes) {
        // Local seconds per second of the show. With an actionLength of 20 and a length of 10 the
        // scale is 2, so a landing at local second 8 comes 4 s after the scene starts. The negated
        // test below also turns away NaN, which 0 / 0 would give.
        const double scale = static_cast<float>(scene.actionLength / scene.length);
        if (!(scale > 0)) continue;
        for (const OutlineObject& object : scene.objects) {
            const auto* launch = dynamic_cast<const Launch*>(object.object);
            if (!launch || !(launch->flightTime > 0)) continue;
            const double localLanding = static_cast<double>(launch->startTime) + launch->flightTime;
            const double landing = scene.startTime + localLanding / scale;
            // Only a landing that shows: the flight and its scene still run when it lands.
            if (!(localLanding < launch->endTime) || !(landing < scene.startTime + scene.length)) continue;
            // Only the gap between the two limits is reported. A landing at 10.005 s near a beat
            // at 10 s is 5 ms off and gets a finding; one 0.05 ms off counts as on the beat, and
            // one 20 ms off counts as intended.
            const double beat = tempo.nearestBeat(landing);
            const double off = landing - beat;
            if (std::fabs(off) <= onTheBeat || std::fabs(off) >= oneFrame) continue;
            const std::string barBeat = tempo.formatBarBeat(beat);
            findings.add(object.element.line(),
                         describeObject(object) + " lands at " + secondsText(landing) + " s, " +
                             secondsText(std::fabs(off) * 1000) + " ms " + (off > 0 ? "after" : "before") +
                             " the beat " + quotedText(barBeat) + " (" + secondsText(beat) +
                             " s): meant to be on it? \"landTime\" " + quotedText(barBeat) + " lands it there");
        }
    }
}

// Every type not listed here counts as drawing. A new object type that puts nothing on the picture
// has to be added, or its window will hide a black stretch.
bool drawsSomething(const Object& object) {
    return !dynamic_cast<const Camera*>(&object) && !dynamic_cast<const Shake*>(&object) &&
           !dynamic_cast<const Fade*>(&object);
}

// Stretches of the show where scenes play but none of their objects draws: the picture is black there.
void checkBlackStretches(const CheckContext& context, FindingList& findings) {
    const auto& outlined = context.show.outline.scenes;
    // Outline and played scenes are paired by index, so the shorter list sets the limit for both.
    const size_t played = std::min(outlined.size(), context.playedScenes.scenes.size());
    const double end = showEnd(context.playedScenes);
    std::vector<std::pair<double, double>> drawn;
    for (size_t i = 0; i < played; ++i) {
        for (const OutlineObject& object : outlined[i].objects) {
            if (!object.object || !drawsSomething(*object.object)) continue;
            if (auto window = scriptWindow(outlined[i], *object.object)) drawn.push_back(*window);
        }
    }
    // Sorted by start, the windows can be swept once while coveredTo holds the end of the picture
    // so far. With windows 0-4, 2-3 and 6-8 in a show of 10 s, the sweep reports 4-6 and 8-10.
    std::sort(drawn.begin(), drawn.end());
    double coveredTo = 0;
    auto report = [&](double from, double to) {
        // A clock past every float the show can reach has no frame to be black in.
        if (to - from < shortestBlack || !std::isfinite(to)) return;
        int line = 0;
        std::string playing;
        for (size_t i = 0; i < played && line == 0; ++i) {
            if (context.playedScenes.scenes[i]->isActive(static_cast<float>(from))) {
                line = outlined[i].element.line();
                playing = describeScene(outlined[i]);
            }
        }
        findings.add(line, "nothing is drawn from " + secondsText(from) + " s to " + secondsText(to) + " s" +
                               (playing.empty() ? "" : " while " + playing + " plays") + ": the picture is black");
    };
    for (const auto& [start, stop] : drawn) {
        // The windows are in order of start, so the rest begin after the show as well.
        if (start >= end) break;
        if (start > coveredTo) report(coveredTo, start);
        // A window can lie inside an earlier one, so its end must not pull coveredTo back: after
        // 0-4, the window 2-3 leaves it at 4.
        coveredTo = std::max(coveredTo, stop);
    }
    if (coveredTo < end && end > 0) report(coveredTo, end);
}
}  // namespace

// FindingList::sorted() is stable, so findings of equal severity on the same line appear in the
// order of these calls.
void checkMusicTimes(const CheckContext& context, FindingList& findings) {
    checkTempoTag(context, findings);
    checkTimeTexts(context, findings);
    checkFirstSceneAfter(context, findings);
    checkLandings(context, findings);
    checkBlackStretches(context, findings);
}
