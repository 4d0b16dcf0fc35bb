#include "preview/TimelineLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "check/Finding.h"

namespace {
constexpr float textHeight = 16;
constexpr float rulerHeight = 18;
constexpr float sceneBandHeight = 64;
constexpr float largestRowHeight = 12;
constexpr float objectsHeight = 16;
constexpr float findingsHeight = 10;
constexpr double labelSpacingPixels = 70;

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

std::string lineText(int line) { return line > 0 ? "config.xml:" + std::to_string(line) : "config.xml"; }

std::string spanText(double start, double end) { return secondsText(start) + " s to " + secondsText(end) + " s"; }
}  // namespace

TimelineLayout::TimelineLayout(TimelineScript script) : shape(std::move(script)) {
    double end = 0;
    std::vector<std::vector<size_t>> rowsOfScenes;
    sceneRows.assign(shape.scenes.size(), 0);
    for (size_t i = 0; i < shape.scenes.size(); ++i) {
        const TimelineScene& scene = shape.scenes[i];
        if (!scene.runs()) continue;
        end = std::max(end, scene.end);
        size_t row = 0;
        while (row < rowsOfScenes.size() &&
               std::any_of(rowsOfScenes[row].begin(), rowsOfScenes[row].end(),
                           [&](size_t other) { return overlaps(scene, shape.scenes[other]); }))
            ++row;
        if (row == rowsOfScenes.size()) rowsOfScenes.emplace_back();
        rowsOfScenes[row].push_back(i);
        sceneRows[i] = static_cast<int>(row);
    }
    scriptLength = end > 0 ? end : 1;
    rowCount = std::max<int>(1, static_cast<int>(rowsOfScenes.size()));
}

void TimelineLayout::scenesAt(double seconds, std::vector<size_t>& scenes) const {
    scenes.clear();
    for (size_t i = 0; i < shape.scenes.size(); ++i) {
        const TimelineScene& scene = shape.scenes[i];
        if (scene.start <= seconds && seconds < scene.end) scenes.push_back(i);
    }
}

void TimelineLayout::setFindings(const std::vector<TimelineFindingSource>& found) {
    shape.findings = placeFindings(shape, found);
}

void TimelineView::fit(double length, double pixels) {
    first = 0;
    secondsPerPixel = length / std::max(1.0, pixels);
}

void TimelineView::zoomAround(double x, float left, double factor, double length, double pixels) {
    if (!(factor > 0)) return;
    const double anchor = secondsAt(x, left);
    const double widest = length / std::max(1.0, pixels);
    secondsPerPixel = std::clamp(secondsPerPixel / factor, std::min(finestSecondsPerPixel, widest), widest);
    first = anchor - (x - left) * secondsPerPixel;
    clampTo(length, pixels);
}

void TimelineView::panBy(double pixels, double length, double width) {
    first += pixels * secondsPerPixel;
    clampTo(length, width);
}

void TimelineView::clampTo(double length, double width) {
    const double widest = length / std::max(1.0, width);
    if (!(secondsPerPixel > 0) || secondsPerPixel > widest) secondsPerPixel = widest;
    const double shown = secondsPerPixel * width;
    first = std::clamp(first, 0.0, std::max(0.0, length - shown));
}

int TimelineBands::rowAt(float y) const {
    if (y < rowsTop || y >= objectsTop) return -1;
    return std::min(rowsShown - 1, static_cast<int>((y - rowsTop) / rowHeight));
}

TimelineBands timelineBands(int windowWidth, int windowHeight, int rows) {
    TimelineBands bands;
    bands.rowsShown = std::clamp(rows, 1, TimelineBands::mostRowsShown);
    bands.rowHeight = std::min(largestRowHeight, std::floor(sceneBandHeight / static_cast<float>(bands.rowsShown)));
    const float height = textHeight + rulerHeight + bands.rowHeight * static_cast<float>(bands.rowsShown) +
                         objectsHeight + findingsHeight + 2;
    bands.left = TimelineBands::margin;
    bands.right = std::max(bands.left + 1, static_cast<float>(windowWidth) - TimelineBands::margin);
    bands.top = std::max(0.0f, static_cast<float>(windowHeight) - height);
    bands.textTop = bands.top;
    bands.rulerTop = bands.textTop + textHeight;
    bands.rowsTop = bands.rulerTop + rulerHeight;
    bands.objectsTop = bands.rowsTop + bands.rowHeight * static_cast<float>(bands.rowsShown);
    bands.findingsTop = bands.objectsTop + objectsHeight;
    bands.bottom = bands.top + height;
    return bands;
}

void rulerTicks(const TimelineView& view, const TimelineBands& bands, double bpm, std::vector<TimelineTick>& ticks) {
    ticks.clear();
    if (!(view.secondsPerPixel > 0)) return;
    const double wanted = labelSpacingPixels * view.secondsPerPixel;
    // The labelled step and how many minor steps it holds: in seconds, or in beats with a tempo.
    struct Step {
        double units;
        int minors;
    };
    static constexpr Step secondSteps[] = {
        {0.001, 5}, {0.002, 4}, {0.005, 5}, {0.01, 5}, {0.02, 4}, {0.05, 5}, {0.1, 5}, {0.2, 4}, {0.5, 5},
        {1, 5},     {2, 4},     {5, 5},     {10, 5},   {20, 4},   {30, 3},   {60, 4},  {120, 4}, {300, 5},
        {600, 4},   {1200, 4},  {3600, 4}};
    static constexpr Step beatSteps[] = {{1, 1}, {2, 2}, {4, 4}, {8, 2}, {16, 4}, {32, 4}, {64, 4},
                                         {128, 4}, {256, 4}, {512, 4}, {1024, 4}, {4096, 4}};
    const double unit = bpm > 0 ? 60.0 / bpm : 1;
    const Step* steps = bpm > 0 ? beatSteps : secondSteps;
    const size_t stepCount = bpm > 0 ? std::size(beatSteps) : std::size(secondSteps);
    Step chosen = steps[stepCount - 1];
    for (size_t i = 0; i < stepCount; ++i) {
        if (steps[i].units * unit >= wanted) {
            chosen = steps[i];
            break;
        }
    }
    const double major = chosen.units;
    const int minorPerMajor = chosen.minors;
    const double minorStep = major * unit / minorPerMajor;
    const double firstShown = view.first, lastShown = view.secondsAt(bands.right, bands.left);
    const long long from = static_cast<long long>(std::floor(firstShown / minorStep));
    const long long to = static_cast<long long>(std::ceil(lastShown / minorStep));
    for (long long k = std::max(0LL, from); k <= to && ticks.size() < 4096; ++k) {
        const double seconds = static_cast<double>(k) * minorStep;
        if (seconds < firstShown - 1e-9 || seconds > lastShown + 1e-9) continue;
        TimelineTick tick;
        tick.seconds = seconds;
        tick.major = k % minorPerMajor == 0;
        if (tick.major) {
            char text[32];
            if (bpm > 0) {
                const long long beat = std::llround(seconds / unit);
                if (beat % 4 == 0) std::snprintf(text, sizeof text, "%lld", beat / 4 + 1);
                else std::snprintf(text, sizeof text, "%lld.%lld", beat / 4 + 1, beat % 4 + 1);
            } else {
                std::snprintf(text, sizeof text, "%ss", secondsText(seconds).c_str());
            }
            tick.label = text;
        }
        ticks.push_back(std::move(tick));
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
            if (!scene.runs() || std::min(layout.rowOf(i), bands.rowsShown - 1) != row) continue;
            double from = view.xOf(scene.start, bands.left), to = view.xOf(scene.end, bands.left);
            if (to - from < 2 * timelinePickPixels) {
                const double middle = (from + to) / 2;
                from = middle - timelinePickPixels;
                to = middle + timelinePickPixels;
            }
            if (x >= from && x < to) return {TimelineHit::What::Scene, i, 0, 0};
        }
        return hit;
    }
    double nearest = timelinePickPixels + 0.5;
    if (y >= bands.objectsTop && y < bands.findingsTop) {
        for (size_t scene : playheadScenes) {
            const std::vector<TimelineObject>& objects = scenes[scene].objects;
            for (size_t j = 0; j < objects.size(); ++j) {
                double distance = std::abs(view.xOf(objects[j].start, bands.left) - x);
                if (objects[j].landing) distance = std::min(distance, std::abs(view.xOf(*objects[j].landing, bands.left) - x));
                if (distance < nearest) {
                    nearest = distance;
                    hit = {TimelineHit::What::Object, scene, j, 0};
                }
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

namespace {
std::string objectLabel(const TimelineObject& object) {
    return object.label.empty() ? kindWord(object.kind) : std::string(kindWord(object.kind)) + " " + object.label;
}
}  // namespace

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
            std::string text = objectLabel(object) + "  " + spanText(object.start, object.end);
            if (object.landing) text += ", lands at " + secondsText(*object.landing) + " s";
            return text + "  " + lineText(object.line);
        }
        case TimelineHit::What::Finding: {
            const TimelineFinding& finding = script.findings[hit.finding];
            return finding.text;
        }
    }
    return {};
}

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
            std::string message = objectLabel(object) + " in scene " + script.scenes[hit.scene].label + ", " +
                                  spanText(object.start, object.end);
            if (object.landing) message += ", lands at " + secondsText(*object.landing) + " s";
            return located(object.line, message);
        }
        case TimelineHit::What::Finding: return script.findings[hit.finding].text;
    }
    return {};
}
