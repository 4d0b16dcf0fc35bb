/*
 * Gives each scene a row so that overlapping scenes do not cover one another, converts between
 * seconds and window pixels, and finds what lies under a point. The constructor settles rows and
 * length once; timelineBands then stacks the strip's bands from the row counts, and a TimelineView
 * holds the visible stretch of time. Ticks, beat grid and hits are worked out from that view and
 * those bands, so the same pair must serve for drawing and for picking. A TimelineHit holds only
 * indexes, which timelineHitText and timelineSourceLine look up again in the layout.
 */
#include "preview/TimelineLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "check/Finding.h"

namespace {
constexpr float textHeight = 16;
constexpr float rulerHeight = 18;
// Shared out among the visible rows and then limited: five rows would get floor(64 / 5) = 12
// pixels each, six get 10 unless the minimum is larger.
constexpr float sceneBandHeight = 64;
constexpr float largestRowHeight = 12;
constexpr float findingsHeight = 10;
// The least distance between two labelled ticks; rulerTicks turns it into seconds at the current
// zoom.
constexpr double labelSpacingPixels = 70;

// Ends are exclusive: a scene ending at 5 s and one starting at 5 s do not overlap and may share a
// row.
bool overlaps(const TimelineScene& a, const TimelineScene& b) { return a.start < b.end && b.start < a.end; }

const char* kindWord(TimelineKind kind) {
    switch (kind) {
        case TimelineKind::Camera: return "camera";
        case TimelineKind::Launch: return "launch";
        case TimelineKind::Fade: return "fade";
        case TimelineKind::Shake: return "shake";
        case TimelineKind::Text: return "text";
        case TimelineKind::Picture: return "picture";
    }
    return "object";
}

// A line of 0 or less means that no line is known, so the number is left out.
std::string lineText(int line) { return line > 0 ? "config.xml:" + std::to_string(line) : "config.xml"; }

std::string spanText(double start, double end) { return secondsText(start) + " s to " + secondsText(end) + " s"; }
}  // namespace

// Rows are filled first-fit in document order: each running scene takes the lowest row where it
// overlaps nothing. Scenes of 0-10, 5-15 and 10-20 s get rows 0, 1 and 0.
TimelineLayout::TimelineLayout(TimelineScript script) : shape(std::move(script)) {
    double end = 0;
    std::vector<std::vector<size_t>> rowsOfScenes;
    // One entry per scene, so that scene indexes work here too. A scene that does not run keeps
    // row 0 without occupying it, so callers must check runs() as well.
    sceneRows.assign(shape.scenes.size(), 0);
    for (size_t i = 0; i < shape.scenes.size(); ++i) {
        const TimelineScene& scene = shape.scenes[i];
        if (!scene.runs()) continue;
        end = std::max(end, scene.end);
        size_t row = 0;
        // Every scene in the row is compared, not just the last one, because document order need
        // not be time order.
        while (row < rowsOfScenes.size() &&
               std::any_of(rowsOfScenes[row].begin(), rowsOfScenes[row].end(),
                           [&](size_t other) { return overlaps(scene, shape.scenes[other]); }))
            ++row;
        if (row == rowsOfScenes.size()) rowsOfScenes.emplace_back();
        rowsOfScenes[row].push_back(i);
        sceneRows[i] = static_cast<int>(row);
    }
    // With nothing running the length is 1 s, which keeps the scale computed from it above zero.
    scriptLength = end > 0 ? end : 1;
    rowCount = std::max<int>(1, static_cast<int>(rowsOfScenes.size()));
    // The most at once: at some scene's start, count the scenes running there.
    std::vector<size_t> running;
    // Counted separately because first-fit can use more rows than scenes ever run together: 0-2,
    // 6-8, 1-3 and 2-7 s in this order need three rows, yet at most two run at once. Starts
    // suffice, since the number running rises only there.
    for (const TimelineScene& scene : shape.scenes) {
        if (!scene.runs()) continue;
        scenesAt(scene.start, running);
        overlapCount = std::max(overlapCount, static_cast<int>(running.size()));
    }
}

// Refills the caller's vector with indexes in document order. The start counts and the end does
// not, so at a cut only the new scene is listed.
void TimelineLayout::scenesAt(double seconds, std::vector<size_t>& scenes) const {
    scenes.clear();
    for (size_t i = 0; i < shape.scenes.size(); ++i) {
        const TimelineScene& scene = shape.scenes[i];
        if (scene.start <= seconds && seconds < scene.end) scenes.push_back(i);
    }
}

// Replaces all findings, so a finding index in an earlier TimelineHit may no longer fit.
void TimelineLayout::setFindings(const std::vector<TimelineFindingSource>& found) {
    shape.findings = placeFindings(shape, found);
}

// Shows the whole length: 120 s over 1200 pixels gives 0.1 s per pixel. Widths under one pixel
// count as one, against division by zero.
void TimelineView::fit(double length, double pixels) {
    first = 0;
    secondsPerPixel = length / std::max(1.0, pixels);
}

// Keeps the time under x in place while the scale changes; a factor above 1 zooms in. From first =
// 0 at 0.1 s per pixel, doubling at 400 pixels from the left holds 40 s there: the scale becomes
// 0.05 and first 40 - 400 * 0.05 = 20.
void TimelineView::zoomAround(double x, float left, double factor, double length, double pixels) {
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0)) return;
    // Must be read before secondsPerPixel changes, as it depends on the old scale.
    const double anchor = secondsAt(x, left);
    const double widest = length / std::max(1.0, pixels);
    // In a very short script the full view may already be finer than the finest scale; the inner
    // min keeps the lower bound from passing the upper, which std::clamp requires.
    secondsPerPixel = std::clamp(secondsPerPixel / factor, std::min(finestSecondsPerPixel, widest), widest);
    first = anchor - (x - left) * secondsPerPixel;
    // Near either end of the script this limit wins over the anchor, and the time under x shifts.
    clampTo(length, pixels);
}

void TimelineView::panBy(double pixels, double length, double width) {
    first += pixels * secondsPerPixel;
    clampTo(length, width);
}

// The scale is settled before first, because the latest allowed start depends on how much time is
// shown. A zero, negative or NaN scale falls back to the full view.
void TimelineView::clampTo(double length, double width) {
    const double widest = length / std::max(1.0, width);
    if (!(secondsPerPixel > 0) || secondsPerPixel > widest) secondsPerPixel = widest;
    const double shown = secondsPerPixel * width;
    first = std::clamp(first, 0.0, std::max(0.0, length - shown));
}

// Gives the row in the layout, scrolling included, or -1 outside the band: with firstRow 3 and
// rows 12 high, 30 pixels down is row 3 + 2 = 5. The min keeps rounding at the lower edge from
// yielding a row that is not shown.
int TimelineBands::rowAt(float y) const {
    if (y < rowsTop || y >= objectsTop) return -1;
    return firstRow + std::min(rowsShown - 1, static_cast<int>((y - rowsTop) / rowHeight));
}

int TimelineBands::objectRowAt(float y) const {
    if (y < objectsTop || y >= findingsTop) return -1;
    return std::min(objectRows - 1, static_cast<int>((y - objectsTop) / objectRowHeight));
}

// Heights are summed first so that the strip can sit on the window's lower edge; the bands then
// follow from the top, each starting where the last ends. Counts below 1 are raised to 1, so an
// empty script still has its bands.
TimelineBands timelineBands(int windowWidth, int windowHeight, int rows, int objectRows, int firstRow) {
    TimelineBands bands;
    bands.rows = std::max(1, rows);
    bands.rowsShown = std::min(bands.rows, TimelineBands::mostRowsShown);
    // The row counts are set first because lastFirstRow() takes no arguments and can go only by
    // what bands already holds. A scroll position left from a longer script is pulled back here.
    bands.firstRow = std::clamp(firstRow, 0, bands.lastFirstRow());
    bands.rowHeight = std::clamp(std::floor(sceneBandHeight / static_cast<float>(bands.rowsShown)),
                                 TimelineBands::minimumRowHeight, largestRowHeight);
    bands.objectRows = std::clamp(objectRows, 1, TimelineBands::mostObjectRows);
    const float objectsHeight = TimelineBands::objectRowHeight * static_cast<float>(bands.objectRows);
    const float height = textHeight + rulerHeight + bands.rowHeight * static_cast<float>(bands.rowsShown) +
                         objectsHeight + findingsHeight + 2;
    bands.left = TimelineBands::margin;
    bands.right = std::max(bands.left + 1, static_cast<float>(windowWidth) - TimelineBands::margin);
    // In a window lower than the strip the top stays at 0 and the bottom runs past the window.
    bands.top = std::max(0.0f, static_cast<float>(windowHeight) - height);
    bands.textTop = bands.top;
    bands.rulerTop = bands.textTop + textHeight;
    bands.rowsTop = bands.rulerTop + rulerHeight;
    bands.objectsTop = bands.rowsTop + bands.rowHeight * static_cast<float>(bands.rowsShown);
    bands.findingsTop = bands.objectsTop + objectsHeight;
    bands.bottom = bands.top + height;
    return bands;
}

namespace {
// "9" for the first beat of bar 9, "9.3" for its third; beats counted from the tempo's first beat (0: bar 1).
std::string barBeatLabel(long long beat, int beatsPerBar) {
    // Division rounds down here, whereas C++ rounds towards zero, so beats before the first keep a
    // place from 0 up in their bar. With 4 beats to a bar, beat -1 gives bar -1 and place 3,
    // printed as "0.4"; beat 4 gives "2".
    const long long bar = (beat >= 0 ? beat / beatsPerBar : (beat - beatsPerBar + 1) / beatsPerBar);
    const long long inBar = beat - bar * beatsPerBar;
    char text[48];
    if (inBar == 0) std::snprintf(text, sizeof text, "%lld", bar + 1);
    else std::snprintf(text, sizeof text, "%lld.%lld", bar + 1, inBar + 1);
    return text;
}
}  // namespace

void rulerTicks(const TimelineView& view, const TimelineBands& bands, const MusicTempo& tempo,
                std::vector<TimelineTick>& ticks) {
    ticks.clear();
    if (!(view.secondsPerPixel > 0)) return;
    const double wanted = labelSpacingPixels * view.secondsPerPixel;
    // The labelled step and how many minor steps it holds: in seconds, or in beats with a tempo.
    struct Step {
        double units;
        int minors;
    };
    // Must stay in ascending order, as the first step wide enough is taken. At 0.05 s per pixel
    // 3.5 s are wanted, so {5, 5} is chosen: a label every 5 s and a tick every second.
    static constexpr Step secondSteps[] = {
        {0.001, 5}, {0.002, 4}, {0.005, 5}, {0.01, 5}, {0.02, 4}, {0.05, 5}, {0.1, 5}, {0.2, 4}, {0.5, 5},
        {1, 5},     {2, 4},     {5, 5},     {10, 5},   {20, 4},   {30, 3},   {60, 4},  {120, 4}, {300, 5},
        {600, 4},   {1200, 4},  {3600, 4}};
    // Beats, then a bar's beats, then bars in powers of two.
    std::vector<Step> steps;
    const bool beats = tempo.isKnown();
    const int perBar = beats ? tempo.beatsPerBar : 4;
    if (beats) {
        steps.push_back({1, 1});
        // Steps of two beats are offered only where they divide the bar; with 3 beats to a bar
        // they would miss the start of every second bar.
        if (perBar % 2 == 0 && perBar > 2) steps.push_back({2, 2});
        steps.push_back({static_cast<double>(perBar), perBar});
        // Two bars are split into single bars and longer steps into quarters, so minor ticks stay
        // on bar lines.
        for (int bars = 2; bars <= 4096; bars *= 2) steps.push_back({static_cast<double>(perBar * bars), bars == 2 ? 2 : 4});
    } else {
        steps.assign(std::begin(secondSteps), std::end(secondSteps));
    }
    const double unit = beats ? tempo.secondsPerBeat() : 1;
    const double origin = beats ? tempo.firstBeat : 0;
    // Stays in force when even the widest step is too narrow; labels then stand closer than
    // wanted.
    Step chosen = steps.back();
    for (const Step& step : steps) {
        if (step.units * unit >= wanted) {
            chosen = step;
            break;
        }
    }
    const double major = chosen.units;
    const int minorPerMajor = chosen.minors;
    const double minorStep = major * unit / minorPerMajor;
    const double firstShown = view.first, lastShown = view.secondsAt(bands.right, bands.left);
    const long long from = static_cast<long long>(std::floor((firstShown - origin) / minorStep));
    const long long to = static_cast<long long>(std::ceil((lastShown - origin) / minorStep));
    // Seconds start at 0; beats may stand before the first one (a tempo whose first beat is late).
    const long long least = beats ? std::llround(-origin / minorStep) - 1 : 0;
    for (long long k = std::max(least, from); k <= to && ticks.size() < 4096; ++k) {
        // Multiplied out from the origin rather than summed up, so rounding errors do not build up
        // and ticks keep their times while the view pans.
        const double seconds = origin + static_cast<double>(k) * minorStep;
        if (seconds < firstShown - 1e-9 || seconds > lastShown + 1e-9 || seconds < -1e-9) continue;
        TimelineTick tick;
        tick.seconds = seconds;
        tick.major = k % minorPerMajor == 0;
        if (tick.major) {
            if (beats) {
                // Rounded because the division may land just under a whole beat, and cutting it
                // off would name the beat before.
                tick.label = barBeatLabel(std::llround((seconds - origin) / unit), perBar);
            } else {
                tick.label = secondsText(seconds) + "s";
            }
        }
        ticks.push_back(std::move(tick));
    }
}

void beatGrid(const TimelineView& view, const TimelineBands& bands, const MusicTempo& tempo, double spacing,
              std::vector<TimelineTick>& beats) {
    beats.clear();
    if (!tempo.isKnown() || !(view.secondsPerPixel > 0)) return;
    const double beat = tempo.secondsPerBeat();
    // All or nothing: once beats stand closer than spacing, no bar lines are given either.
    if (beat / view.secondsPerPixel < spacing) return;
    const double firstShown = std::max(0.0, view.first), lastShown = view.secondsAt(bands.right, bands.left);
    // The small allowance, in beats, keeps a beat lying exactly on the edge from being lost to
    // rounding.
    const long long from = static_cast<long long>(std::ceil((firstShown - tempo.firstBeat) / beat - 1e-9));
    const long long to = static_cast<long long>(std::floor((lastShown - tempo.firstBeat) / beat + 1e-9));
    for (long long k = from; k <= to && beats.size() < 4096; ++k) {
        // The remainder of a negative k is negative in C++, so a bar is added and the remainder
        // taken again: k = -1 with 4 beats gives 3.
        const long long inBar = ((k % tempo.beatsPerBar) + tempo.beatsPerBar) % tempo.beatsPerBar;
        beats.push_back({tempo.firstBeat + static_cast<double>(k) * beat, inBar == 0, {}});
    }
}

TimelineHit timelineHitAt(const TimelineLayout& layout, const TimelineView& view, const TimelineBands& bands,
                          const std::vector<size_t>& playheadScenes, float x, float y) {
    TimelineHit hit;
    if (!bands.contains(x, y) || !(view.secondsPerPixel > 0)) return hit;
    const std::vector<TimelineScene>& scenes = layout.script().scenes;
    const int row = bands.rowAt(y);
    if (row >= 0) {
        // The latest scene in the document is drawn on top; a bar thinner than the pick distance still counts.
        for (size_t i = scenes.size(); i-- > 0;) {
            const TimelineScene& scene = scenes[i];
            if (!scene.runs() || layout.rowOf(i) != row) continue;
            double from = view.xOf(scene.start, bands.left), to = view.xOf(scene.end, bands.left);
            // Widened about the middle, so neighbouring thin bars may overlap; the later scene
            // then wins, as this loop runs backwards.
            if (to - from < 2 * timelinePickPixels) {
                const double middle = (from + to) / 2;
                from = middle - timelinePickPixels;
                to = middle + timelinePickPixels;
            }
            if (x >= from && x < to) return {TimelineHit::What::Scene, i, 0, 0};
        }
        return hit;
    }
    // Only a strictly smaller distance replaces a hit, so on a tie the first one considered stays.
    // The extra half pixel lets a mark exactly at the pick distance count.
    double nearest = timelinePickPixels + 0.5;
    const int objectRow = bands.objectRowAt(y);
    if (objectRow >= 0) {
        for (size_t k = 0; k < playheadScenes.size(); ++k) {
            // Object rows go by the place in playheadScenes, not by scene index, so the list must
            // be the one the strip was drawn with.
            if (bands.objectRowOf(k) != objectRow) continue;
            const size_t scene = playheadScenes[k];
            const std::vector<TimelineObject>& objects = scenes[scene].objects;
            for (size_t j = 0; j < objects.size(); ++j) {
                const auto consider = [&](double seconds, TimelineHit::Mark mark) {
                    const double distance = std::abs(view.xOf(seconds, bands.left) - x);
                    if (distance < nearest) {
                        nearest = distance;
                        hit = {TimelineHit::What::Object, scene, j, 0, mark};
                    }
                };
                consider(objects[j].start, TimelineHit::Mark::Start);
                if (objects[j].landing) consider(*objects[j].landing, TimelineHit::Mark::Landing);
                // An object without duration offers its start alone. Where landing and end
                // coincide, the landing is reported because it was considered first.
                if (objects[j].end > objects[j].start) consider(objects[j].end, TimelineHit::Mark::End);
            }
        }
    } else if (y >= bands.findingsTop) {
        const std::vector<TimelineFinding>& findings = layout.script().findings;
        for (size_t k = 0; k < findings.size(); ++k) {
            const double distance = std::abs(view.xOf(findings[k].time, bands.left) - x);
            if (distance < nearest) {
                nearest = distance;
                hit = {TimelineHit::What::Finding, 0, 0, k};
            }
        }
    }
    return hit;
}

std::string timelineObjectLabel(const TimelineObject& object) {
    std::string label = kindWord(object.kind);
    if (object.isGlide()) label += " glide (" + object.easing + ")";
    return object.label.empty() ? label : label + " " + object.label;
}

// Indexes are not checked, so the hit must come from this same layout with its findings unchanged
// since.
std::string timelineHitText(const TimelineLayout& layout, const TimelineHit& hit) {
    const TimelineScript& script = layout.script();
    switch (hit.what) {
        case TimelineHit::What::Nothing: return {};
        case TimelineHit::What::Scene: {
            const TimelineScene& scene = script.scenes[hit.scene];
            return "scene " + scene.label + "  " + spanText(scene.start, scene.end) + "  " + lineText(scene.line);
        }
        case TimelineHit::What::Object: {
            const TimelineObject& object = script.scenes[hit.scene].objects[hit.object];
            std::string text = timelineObjectLabel(object) + "  " + spanText(object.start, object.end);
            if (object.landing) text += ", lands at " + secondsText(*object.landing) + " s";
            return text + "  in scene " + script.scenes[hit.scene].label + "  " + lineText(object.line);
        }
        case TimelineHit::What::Finding: {
            const TimelineFinding& finding = script.findings[hit.finding];
            return finding.text;
        }
    }
    return {};
}

// Gives a scene or object in the form compilers use for notes, "file:12: note: message", with the
// caller's file name. A finding's text is returned as it stands, without file being put before it.
std::string timelineSourceLine(const TimelineLayout& layout, const TimelineHit& hit, const std::string& file) {
    const TimelineScript& script = layout.script();
    const auto located = [&](int line, const std::string& message) {
        return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": note: " + message;
    };
    switch (hit.what) {
        case TimelineHit::What::Nothing: return {};
        case TimelineHit::What::Scene: {
            const TimelineScene& scene = script.scenes[hit.scene];
            return located(scene.line, "scene " + scene.label + ", " + spanText(scene.start, scene.end));
        }
        case TimelineHit::What::Object: {
            const TimelineObject& object = script.scenes[hit.scene].objects[hit.object];
            std::string message = timelineObjectLabel(object) + " in scene " + script.scenes[hit.scene].label + ", " +
                                  spanText(object.start, object.end);
            if (object.landing) message += ", lands at " + secondsText(*object.landing) + " s";
            return located(object.line, message);
        }
        case TimelineHit::What::Finding: return script.findings[hit.finding].text;
    }
    return {};
}
