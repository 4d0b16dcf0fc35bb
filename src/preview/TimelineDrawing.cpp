/*
 * Turns the state of a Timeline into coloured triangles and lines and draws them with the toolkit.
 * rect(), line() and mark() append to lists kept per paint, and drawPaints() sends a range of
 * paints in order, so the order of the paints decides what covers what, not the order of
 * gathering. draw() runs the frame: it gathers the still part through gatherStill() and
 * gatherObjects() when what it shows has changed, copies it into a buffer once it stays the same,
 * and gathers the shade, the loop and the playhead anew in each frame.
 */
#include "preview/TimelineDrawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "preview/OverlayText.h"
#include "preview/PreviewOverlay.h"
#include "timeline/CameraGlide.h"
#include "toolkit/gl/ofGraphics.h"

namespace {
// Channels run from 0 to 255. An alpha below 255 makes drawPaints() switch blending on for that
// paint.
struct Colour {
    int r, g, b, a = 255;
};

// By paint, in the order they are drawn.
constexpr Colour colours[TimelineDrawing::paintCount] = {
    {0, 0, 0, 190},      {255, 255, 255, 40},  // shade, loop band
    {38, 42, 50},        {70, 76, 90},                                            // beats, bars of the grid
    {60, 105, 165},      {110, 170, 235},                                         // bars, lit bars
    {220, 225, 230},     {15, 25, 45},         {115, 115, 115},                   // light, dark, dim
    {80, 220, 255},      {255, 160, 40},       {190, 120, 255},  {255, 90, 140},  // camera, launch, fade, shake
    {245, 245, 245},     {120, 220, 120},                                         // text, picture
    {255, 70, 60},       {255, 210, 60},                                          // error, warning
    {255, 80, 70},                                                                // stale words
    {140, 240, 140},     {255, 60, 60},                                           // loop ends, playhead
};

constexpr float labelHeight = 8;
constexpr float textHeight = 10;

TimelineDrawing::Paint paintOf(TimelineKind kind) {
    switch (kind) {
        case TimelineKind::Camera: return TimelineDrawing::CameraMark;
        case TimelineKind::Launch: return TimelineDrawing::LaunchMark;
        case TimelineKind::Fade: return TimelineDrawing::FadeMark;
        case TimelineKind::Shake: return TimelineDrawing::ShakeMark;
        case TimelineKind::Text: return TimelineDrawing::TextMark;
        case TimelineKind::Picture: return TimelineDrawing::PictureMark;
    }
    return TimelineDrawing::PictureMark;
}
}  // namespace

// Written by hand beside the code it tells of: a change to the colours, to the shapes in mark() or
// to a mouse gesture in Timeline needs a change here too.
const char* timelineKeyHelp() {
    return "Timeline strip (T hides and shows it): the ruler (with the beat grid when the tempo is known), the\n"
           "scenes, the objects of each scene at the playhead on a row of their own, the checker's findings.\n"
           "Click: seek (and log the line of what is under the mouse); drag the ruler: scrub; drag a loop end:\n"
           "move it; double-click a scene: loop it; wheel: zoom; Shift+wheel: scroll the rows; right-drag or\n"
           "Shift-drag on the ruler: pan. Retime, written into config.xml (Ctrl+Z undoes): drag a scene's bar\n"
           "(its start) or its ends, an object's mark (its start), the end of its line or a landing; Alt-drag\n"
           "a glide's ends. Drags snap to beats with a tempo, to frames without; Shift at the press: free.\n"
           "  cyan diamond        camera\n"
           "  cyan bar, curve     camera glide, with its easing\n"
           "  orange tick, line   launch, to its landing (square)\n"
           "  violet wedge        fade\n"
           "  pink zigzag         shake\n"
           "  white bar           text\n"
           "  green square        image, scaling image, logo\n"
           "  red, yellow wedge   an error, a warning of the checker\n";
}

// (x, y) is the top left corner, with y growing downwards. Two triangles share the diagonal from
// the top right to the bottom left. Nothing is drawn yet; the six points wait in the paint's list.
void TimelineDrawing::rect(Paint paint, float x, float y, float w, float h) {
    std::vector<ofVec3f>& t = pieces[paint].triangles;
    t.push_back({x, y, 0});
    t.push_back({x + w, y, 0});
    t.push_back({x, y + h, 0});
    t.push_back({x + w, y, 0});
    t.push_back({x + w, y + h, 0});
    t.push_back({x, y + h, 0});
}

// Two points make a segment. Callers that want a crisp line of one pixel pass the middle of a
// pixel: a time at x 103.7 is floored to 103 and drawn at 103.5, the centre of that column.
void TimelineDrawing::line(Paint paint, float x0, float y0, float x1, float y1) {
    std::vector<ofVec3f>& l = pieces[paint].lines;
    l.push_back({x0, y0, 0});
    l.push_back({x1, y1, 0});
}

// y is the middle of the mark, x the place of its time. The diamond and the square lie around x;
// the wedge, the zigzag and the bars begin there and go right. The square and the zigzag's width
// do not follow size.
void TimelineDrawing::mark(TimelineKind kind, float x, float y, float size) {
    const Paint paint = paintOf(kind);
    std::vector<ofVec3f>& t = pieces[paint].triangles;
    const float h = size / 2;
    switch (kind) {
        case TimelineKind::Camera:  // a diamond
            t.insert(t.end(), {{x, y - h, 0}, {x + h, y, 0}, {x - h, y, 0}, {x - h, y, 0}, {x + h, y, 0}, {x, y + h, 0}});
            break;
        case TimelineKind::Fade:  // a wedge growing to the right
            t.insert(t.end(), {{x, y + h, 0}, {x + size, y - h, 0}, {x + size, y + h, 0}});
            break;
        case TimelineKind::Shake:  // a zigzag
            // Four strokes, 2 pixels across each, alternating between down and up; one ends where
            // the next begins, so the line is unbroken.
            for (int i = 0; i < 4; ++i)
                line(paint, x + static_cast<float>(i) * 2, y + (i % 2 ? h : -h), x + static_cast<float>(i + 1) * 2,
                     y + (i % 2 ? -h : h));
            break;
        case TimelineKind::Text: rect(paint, x, y - h, 2, size); break;
        case TimelineKind::Launch: rect(paint, x, y - h, 1, size); break;
        case TimelineKind::Picture: rect(paint, x - 2, y - 2, 5, 5); break;
    }
}

void TimelineDrawing::clearPieces(int from, int to) {
    for (int paint = from; paint <= to; ++paint) {
        pieces[paint].triangles.clear();
        pieces[paint].lines.clear();
    }
}

// Both ends of the range are included. Within a paint the triangles go first and its lines lie
// over them.
void TimelineDrawing::drawPaints(int from, int to) {
    for (int paint = from; paint <= to; ++paint) {
        const Pieces& p = pieces[paint];
        if (p.triangles.empty() && p.lines.empty()) continue;
        const Colour& c = colours[paint];
        if (c.a < 255) ofEnableBlendMode(OF_BLENDMODE_ALPHA);
        ofSetColor(c.r, c.g, c.b, c.a);
        ofDrawTriangles(p.triangles.data(), p.triangles.size());
        ofDrawLines(p.lines.data(), p.lines.size());
        if (c.a < 255) ofDisableBlendMode();
    }
}

// The still part is brought up to date first; then shade and loop band, still part, loop ends and
// playhead are drawn in that order. After a change, the first frame draws the gathered pieces
// directly, the second fills the buffer and draws from it, and later ones just draw the buffer.
void TimelineDrawing::draw(const Timeline& timeline, int timeMS, const PreviewLoop& loop, const OverlayText& text,
                           const VectorFont* showFont) {
    const TimelineBands& b = timeline.bands();
    const TimelineView& view = timeline.view();
    const auto xOf = [&](double seconds) { return static_cast<float>(view.xOf(seconds, b.left)); };
    const auto shown = [&](float x) { return x >= b.left - 0.5f && x <= b.right + 0.5f; };
    const float windowWidth = b.right + TimelineBands::margin;
    const int stillWidth = static_cast<int>(windowWidth), stillHeight = static_cast<int>(b.bottom - b.top);
    if (stillWidth <= 0 || stillHeight <= 0) return;

    // The still part: gathered again when what it shows has changed, and drawn straight into the window while it
    // keeps changing (scrubbing, zooming); once it has stood still for a frame it goes into its buffer.
    const bool sameKey = gathered && gatheredFrom.revision == timeline.revision() && gatheredFrom.view == view &&
                         gatheredFrom.playheadScenes == timeline.playheadScenes() &&
                         gatheredFrom.hover == timeline.hoverText() && gatheredFrom.stale == timeline.stale() &&
                         still.getWidth() == stillWidth && still.getHeight() == stillHeight;
    // The revision covers script, findings, notice, retime and window size; view, playhead scenes,
    // hover words and staleness can change without raising it and are compared one by one.
    // Whatever else gatherStill() comes to show must raise the revision or join this comparison,
    // or the old picture stays.
    if (!sameKey) {
        if (still.getWidth() != stillWidth || still.getHeight() != stillHeight) {
            ofFbo::Settings settings;
            settings.width = stillWidth;
            settings.height = stillHeight;
            settings.minFilter = settings.maxFilter = GL_NEAREST;  // drawn back pixel for pixel
            still.allocate(settings);
        }
        clearPieces(firstStill, lastStill);
        gatherStill(timeline, text, showFont);
        gatheredFrom.revision = timeline.revision();
        gatheredFrom.view = view;
        gatheredFrom.playheadScenes = timeline.playheadScenes();
        gatheredFrom.hover = timeline.hoverText();
        gatheredFrom.stale = timeline.stale();
        gathered = true;
        inBuffer = false;
        ++gatherCount;
    } else if (!inBuffer && still.isAllocated()) {
        still.begin();
        ofClear(0, 0, 0, 0);
        ofPushMatrix();
        // The pieces are in window pixels: with the strip's top at 600, a point at 612 must land
        // on row 12 of the buffer.
        ofTranslate(0, -b.top);
        ofSetLineWidth(1);
        drawPaints(firstStill, lastStill);
        ofPopMatrix();
        still.end();
        inBuffer = true;
    }

    // These paints lie outside the still range, so clearing them leaves the gathered pieces alone.
    clearPieces(Shade, LoopBand);
    clearPieces(LoopEnd, Playhead);
    rect(Shade, 0, b.top, windowWidth, b.bottom - b.top);
    // The loop: a band over the ruler and the rows (under the bars), its ends as lines over everything.
    if (loop.in && loop.out && *loop.in != *loop.out) {
        // Cut to the strip; a loop wholly off one side comes out with its end before its start and
        // gets no band.
        const float from = std::max(b.left, xOf(loop.from() / 1000.0));
        const float to = std::min(b.right, xOf(loop.to() / 1000.0));
        if (to > from) rect(LoopBand, from, b.rulerTop, to - from, b.findingsTop - b.rulerTop);
    }
    for (const std::optional<int>& end : {loop.in, loop.out}) {
        if (!end) continue;
        const float x = std::floor(xOf(*end / 1000.0)) + 0.5f;
        if (shown(x)) line(LoopEnd, x, b.rulerTop, x, b.bottom);
    }
    const float playhead = std::floor(xOf(timeMS / 1000.0)) + 0.5f;
    if (shown(playhead)) line(Playhead, playhead, b.rulerTop, playhead, b.bottom);

    ofPushMatrix();
    ofSetLineWidth(1);
    drawPaints(Shade, LoopBand);
    if (inBuffer) {
        // The still part over them: its empty pixels are transparent, the rest opaque.
        ofEnableBlendMode(OF_BLENDMODE_ALPHA);
        // The current colour tints what is drawn from a buffer, so full white is needed to get the
        // pixels back unchanged.
        ofSetColor(255, 255, 255, 255);
        still.draw(0, b.top, static_cast<float>(stillWidth), static_cast<float>(stillHeight));
        ofDisableBlendMode();
    } else {
        drawPaints(firstStill, lastStill);
    }
    drawPaints(LoopEnd, Playhead);
    ofPopMatrix();
    ofSetColor(255, 255, 255, 255);
}

// Appends only: the still paints must be cleared beforehand, or the old pieces would be drawn
// along with the new ones. The paints make the order of the blocks free, except for ticks, which
// the beat grid and the ruler use in turn.
void TimelineDrawing::gatherStill(const Timeline& timeline, const OverlayText& text, const VectorFont* showFont) {
    const TimelineBands& b = timeline.bands();
    const TimelineView& view = timeline.view();
    const TimelineLayout& layout = timeline.layout();
    const TimelineScript& script = layout.script();
    const auto xOf = [&](double seconds) { return static_cast<float>(view.xOf(seconds, b.left)); };
    const auto shown = [&](float x) { return x >= b.left - 0.5f && x <= b.right + 0.5f; };
    // The beat grid, under the bars and marks: where a landing or a start stands against the music.
    beatGrid(view, b, script.tempo, 4, ticks);
    for (const TimelineTick& beat : ticks) {
        const float x = std::floor(xOf(beat.seconds)) + 0.5f;
        line(beat.major ? GridBar : GridBeat, x, b.rowsTop, x, b.findingsTop);
    }
    // The ruler.
    rulerTicks(view, b, script.tempo, ticks);
    for (const TimelineTick& tick : ticks) {
        const float x = std::floor(xOf(tick.seconds)) + 0.5f;
        if (tick.major) {
            line(Light, x, b.rowsTop - 7, x, b.rowsTop);
            text.appendSegments(tick.label, x + 3, b.rulerTop + 2, labelHeight, showFont, pieces[Light].lines);
        } else {
            line(Dim, x, b.rowsTop - 3, x, b.rowsTop);
        }
    }
    line(Dim, b.left, b.rowsTop - 0.5f, b.right, b.rowsTop - 0.5f);

    // The scenes on the rows shown, and where the rows stand when they scroll.
    const std::vector<size_t>& lit = timeline.playheadScenes();
    const float nameCell = text.advance() * labelHeight / OverlayText::glyphHeight;
    for (size_t i = 0; i < script.scenes.size(); ++i) {
        const TimelineScene& scene = script.scenes[i];
        const int row = layout.rowOf(i);
        if (!scene.runs() || !b.rowShown(row)) continue;
        // Floored to whole pixels, so that two scenes meeting at one time share an edge and the
        // one pixel gap between their bars comes out even.
        const float x0 = std::max(b.left, std::floor(xOf(scene.start)));
        const float x1 = std::min(b.right, std::floor(xOf(scene.end)));
        if (x1 < b.left || x0 > b.right) continue;
        const float y = b.rowTop(row) + 1;
        const float h = std::max(1.0f, b.rowHeight - 2);
        const bool isLit = std::find(lit.begin(), lit.end(), i) != lit.end();
        // A bar is at least a pixel wide; a gap of a pixel parts it from the next.
        const float w = std::max(1.0f, x1 - x0 - 1);
        rect(isLit ? BarLit : Bar, x0, y, w, h);
        if (h >= labelHeight + 2) {
            // 2 pixels stay free on either side. A bar 40 wide with cells of 6 holds 6 characters;
            // a longer name is cut, and with room for fewer than 3 it is left out.
            const int fit = static_cast<int>((w - 4) / nameCell);
            if (fit >= 3) {
                const std::string_view name(scene.label);
                text.appendSegments(name.substr(0, static_cast<size_t>(fit)), x0 + 2, y + (h - labelHeight) / 2,
                                    labelHeight, showFont, pieces[isLit ? Dark : Light].lines);
            }
        }
    }
    if (b.lastFirstRow() > 0) {
        // A thumb in the right margin. With 12 rows of 12 pixels and 4 shown, the band is 48 high
        // and the thumb 16; scrolled to row 6 it starts 24 down.
        const float band = b.rowHeight * static_cast<float>(b.rowsShown);
        const float thumb = band * static_cast<float>(b.rowsShown) / static_cast<float>(b.rows);
        const float at = b.rowsTop + band * static_cast<float>(b.firstRow) / static_cast<float>(b.rows);
        rect(Light, b.right + 2, at, 2, std::max(2.0f, thumb));
    }

    gatherObjects(timeline, text, showFont);

    // The findings, as wedges pointing down at their times.
    for (const TimelineFinding& finding : script.findings) {
        const float x = std::floor(xOf(finding.time)) + 0.5f;
        if (!shown(x)) continue;
        std::vector<ofVec3f>& t = pieces[finding.error ? ErrorMark : WarningMark].triangles;
        t.insert(t.end(), {{x - 4, b.findingsTop + 1, 0}, {x + 4, b.findingsTop + 1, 0}, {x, b.findingsTop + 8, 0}});
    }

    // A retime being dragged: where it would go, across the bands.
    if (const std::optional<TimelineRetime>& retime = timeline.retiming()) {
        // Gathered with the still pieces although it moves: Timeline raises the revision whenever
        // the dragged time changes.
        const float x = std::floor(xOf(retime->to)) + 0.5f;
        if (shown(x)) line(Light, x, b.rulerTop, x, b.findingsTop);
        if (retime->part == TimelineRetime::Part::Scene || retime->part == TimelineRetime::Part::SceneStart ||
            retime->part == TimelineRetime::Part::SceneEnd) {
            const TimelineScene& scene = script.scenes[retime->scene];
            double from = scene.start, to = scene.end;
            if (retime->part == TimelineRetime::Part::Scene) {
                // The whole scene moves with its length: 32 to 40 s dragged to 33.5 s is outlined
                // from 33.5 to 41.5 s.
                from = retime->to;
                to = retime->to + (scene.end - scene.start);
            } else if (retime->part == TimelineRetime::Part::SceneStart) {
                from = retime->to;
            } else {
                to = retime->to;
            }
            const int row = layout.rowOf(retime->scene);
            if (b.rowShown(row)) {
                // Pulled in by half a pixel, so that the outline runs along the pixels just inside
                // the scene's row.
                const float x0 = std::max(b.left, std::floor(xOf(from))) + 0.5f;
                const float x1 = std::min(b.right, std::floor(xOf(to))) - 0.5f;
                const float y0 = b.rowTop(row) + 0.5f, y1 = b.rowTop(row) + b.rowHeight - 0.5f;
                line(Light, x0, y0, x1, y0);
                line(Light, x0, y1, x1, y1);
                line(Light, x0, y0, x0, y1);
                line(Light, x1, y0, x1, y1);
            }
        }
    }

    // The line of text: what the mouse points at; the strip's staleness and a notice first.
    float wordsX = b.left;
    const float cell = text.advance() * textHeight / OverlayText::glyphHeight;
    for (const std::string_view first : {std::string_view(timeline.stale() ? "stale (the save was rejected): " : ""),
                                         std::string_view(timeline.notice())}) {
        // Empty words take no room. What follows is laid out behind those drawn, two characters
        // apart: 10 characters shown move the start by 12 cells.
        if (first.empty()) continue;
        const int fit = static_cast<int>((b.right - wordsX) / cell);
        if (fit <= 3) break;
        const std::string_view shownWords = first.substr(0, static_cast<size_t>(fit));
        text.appendSegments(shownWords, wordsX, b.textTop + 3, textHeight, showFont, pieces[StaleWords].lines);
        wordsX += static_cast<float>(shownWords.size() + 2) * cell;
    }
    // Without anything under the mouse: which part of the script the strip shows, and how to move it.
    const std::string shownPart = timeline.hoverText().empty()
                                 ? clockText(static_cast<int>(std::lround(view.first * 1000))) + " - " +
                                       clockText(static_cast<int>(std::lround(view.secondsAt(b.right, b.left) * 1000))) +
                                       "   wheel: zoom   right-drag: pan   drag a bar or a mark: retime   Ctrl+Z: undo"
                                 : std::string();
    const std::string& words = timeline.hoverText().empty() ? shownPart : timeline.hoverText();
    const int fit = static_cast<int>((b.right - wordsX) / cell);
    if (fit > 3)
        text.appendSegments(std::string_view(words).substr(0, static_cast<size_t>(fit)), wordsX, b.textTop + 3,
                            textHeight, showFont, pieces[timeline.hoverText().empty() ? Dim : Light].lines);
}

// Works through the scenes at the playhead, whose indexes are into the script on the strip;
// Timeline finds them again with a new script. Appends to the still pieces, so it runs as part of
// gatherStill().
void TimelineDrawing::gatherObjects(const Timeline& timeline, const OverlayText& text, const VectorFont* showFont) {
    const TimelineBands& b = timeline.bands();
    const TimelineView& view = timeline.view();
    const TimelineScript& script = timeline.layout().script();
    const auto xOf = [&](double seconds) { return static_cast<float>(view.xOf(seconds, b.left)); };
    const auto shown = [&](float x) { return x >= b.left - 0.5f && x <= b.right + 0.5f; };
    const std::vector<size_t>& lit = timeline.playheadScenes();
    // The objects of each scene at the playhead on a row of their own: their windows, their marks at their starts;
    // a glide as one bar over its window with its easing.
    for (size_t k = 0; k < lit.size(); ++k) {
        const float middle = b.objectRowTop(b.objectRowOf(k)) + 8;
        for (const TimelineObject& object : script.scenes[lit[k]].objects) {
            // The true ends are kept beside the cut ones: the curve, the end ticks and the marks
            // need them, while the bars and lines use from and to.
            const float x0 = std::floor(xOf(object.start)) + 0.5f;
            const float x1 = std::floor(xOf(object.end)) + 0.5f;
            if (x1 < b.left || x0 > b.right) continue;
            const float from = std::max(b.left, x0), to = std::min(b.right, x1);
            if (object.isGlide()) {
                // One bar over the window, its easing drawn across it as the curve of its progress, and named
                // where there is room.
                rect(CameraMark, from, middle + 3, std::max(1.0f, to - from), 3);
                const Easing easing = easingNamed(object.easing);
                constexpr int steps = 24;
                for (int i = 0; i < steps; ++i) {
                    const float p0 = static_cast<float>(i) / steps, p1 = static_cast<float>(i + 1) / steps;
                    // Spread over the true window, so that a glide partly out of view shows the
                    // matching part of its curve instead of a squeezed whole.
                    const float ax = x0 + (x1 - x0) * p0, bx = x0 + (x1 - x0) * p1;
                    if (bx < b.left || ax > b.right) continue;
                    // Progress 0 lies at middle + 2 and progress 1 nine pixels higher; halfway is
                    // middle - 2.5.
                    line(CameraMark, std::max(b.left, ax), middle + 2 - 9 * ease(easing, p0), std::min(b.right, bx),
                         middle + 2 - 9 * ease(easing, p1));
                }
                // The name at the bottom right, where no easing's curve goes.
                const float cell = text.advance() * labelHeight / OverlayText::glyphHeight;
                const float words = static_cast<float>(object.easing.size()) * cell;
                // The bar must be 12 pixels longer than the words: a nine letter name at 6 pixels
                // a letter needs a bar of 66.
                if (to - from >= words + 12)
                    text.appendSegments(object.easing, to - words - 4, middle - 6, labelHeight, showFont, pieces[Dim].lines);
                for (const float end : {x0, x1})
                    if (shown(end)) line(CameraMark, end, middle - 7, end, middle + 6);
                // A glide is complete here: its ends are ticks, without the diamond at the start.
                continue;
            }
            line(Dim, from, middle + 5.5f, to, middle + 5.5f);
            if (object.landing) {
                const float landing = std::floor(xOf(*object.landing)) + 0.5f;
                // The flight runs from the start to the landing, even past the end of the window;
                // the square appears if the landing is in view.
                line(LaunchMark, from, middle, std::min(b.right, landing), middle);
                if (shown(landing)) rect(LaunchMark, landing - 2, middle - 2, 5, 5);
            }
            // An object without a length gets its mark but no tick for its end.
            if (shown(x1) && x1 > x0) line(Dim, x1, middle + 2.5f, x1, middle + 7.5f);
            // An object that began left of the strip shows its line without a mark. Taking off the
            // half pixel gives mark() a whole one to fill from.
            if (shown(x0)) mark(object.kind, x0 - 0.5f, middle, 9);
        }
    }
}
