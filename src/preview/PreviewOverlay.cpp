/*
 * Turns the facts of a frame into toned lines of text and draws them in the window's top left
 * corner. overlayLines decides what is said and needs no graphics. drawOverlay wraps those lines
 * to the window with wrapOverlayLines, sizes a dark band from the wrapped result, then draws the
 * band and the text over it.
 */
#include "preview/PreviewOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "preview/OverlayText.h"
#include "toolkit/gl/ofGraphics.h"

namespace {
constexpr size_t findingsShown = 2;
constexpr float margin = 8;

// The result is cut at 127 characters, so only short numeric text goes through here; names, paths
// and messages are joined as strings instead.
std::string format(const char* pattern, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

void setTone(OverlayTone tone) {
    switch (tone) {
        case OverlayTone::Plain: ofSetColor(230, 230, 230); break;
        case OverlayTone::Finding: ofSetColor(255, 210, 60); break;
        case OverlayTone::Failure: ofSetColor(255, 80, 70); break;
    }
}
}  // namespace

std::string clockText(int ms) {
    if (ms < 0) ms = 0;
    // 125250 ms gives 2:05.250. Minutes are not wrapped into hours.
    return format("%d:%02d.%03d", ms / 60000, ms / 1000 % 60, ms % 1000);
}

std::string barBeatText(int ms, const MusicTempo& tempo) {
    // The small addition keeps a beat that computes as 3.9999999999 from being floored to 3.
    const long long beat = static_cast<long long>(std::floor(tempo.beatsAt(ms / 1000.0) + 1e-9));
    const long long perBar = tempo.beatsPerBar;
    // Integer division rounds toward zero, so beats before the first need the other form to round
    // down. At four beats a bar, beat -1 gives bar index -1, shown as "bar 0 beat 4", and beat 5
    // is shown as "bar 2 beat 2".
    const long long bar = beat >= 0 ? beat / perBar : (beat - perBar + 1) / perBar;
    return format("bar %lld beat %lld", bar + 1, beat - bar * perBar + 1);
}

std::string sceneLabel(int index, const std::string& name) {
    // "not set" is what a scene without a name is called.
    if (name.empty() || name == "not set") return std::to_string(index);
    return std::to_string(index) + " " + name;
}

std::vector<OverlayLine> overlayLines(const OverlayFacts& facts) {
    std::vector<OverlayLine> lines;
    std::string status = clockText(facts.timeMS) + (facts.paused ? "  paused" : "  playing");
    if (facts.tempo.isKnown()) status += "  " + barBeatText(facts.timeMS, facts.tempo);
    status += format("  %.0f fps", static_cast<double>(facts.framesPerSecond));
    lines.push_back({status});

    std::string scenes = "scenes: ";
    if (facts.runningScenes.empty()) scenes += "none";
    for (size_t i = 0; i < facts.runningScenes.size(); ++i) scenes += (i ? ", " : "") + facts.runningScenes[i];
    lines.push_back({scenes});

    const PreviewLoop& loop = facts.loop;
    // Two equal points span no time, so they fall to the next branch and read as a loop start.
    // Inside this branch active() depends on the enabled flag alone.
    if (loop.in && loop.out && *loop.in != *loop.out) {
        lines.push_back({"loop " + clockText(loop.from()) + " - " + clockText(loop.to()) + (loop.active() ? "  on" : "  off")});
    } else if (loop.in || loop.out) {
        lines.push_back({std::string(loop.in ? "loop start " : "loop end ") + clockText(loop.in ? *loop.in : *loop.out)});
    } else {
        lines.push_back({"loop: none"});
    }

    // Tested before the counts, because counts of zero from a check that could not run would
    // otherwise read as "no findings".
    if (!facts.cannotCheck.empty()) {
        lines.push_back({"check: " + facts.cannotCheck, OverlayTone::Failure});
    } else if (facts.errorCount + facts.warningCount == 0) {
        lines.push_back({"check: no findings"});
    } else {
        std::string counts = "check: ";
        if (facts.errorCount > 0) counts += format("%zu error%s", facts.errorCount, facts.errorCount == 1 ? "" : "s");
        if (facts.errorCount > 0 && facts.warningCount > 0) counts += ", ";
        if (facts.warningCount > 0)
            counts += format("%zu warning%s", facts.warningCount, facts.warningCount == 1 ? "" : "s");
        lines.push_back({counts, OverlayTone::Finding});
        // The counts above cover all findings, while only the first two are spelled out, to keep
        // the overlay short.
        for (size_t i = 0; i < facts.findings.size() && i < findingsShown; ++i)
            lines.push_back({"  " + facts.findings[i], OverlayTone::Finding});
    }

    // Separate from the check's lines, so a failed load and findings can show together. Every
    // problem of the failure is listed.
    if (!facts.failure.empty()) {
        lines.push_back({facts.keptLastGood ? "reload failed, showing the last good show:" : "load failed:",
                         OverlayTone::Failure});
        for (const std::string& problem : facts.failure) lines.push_back({"  " + problem, OverlayTone::Failure});
    }
    if (!facts.hovered.empty()) lines.push_back({"under the mouse: " + facts.hovered, OverlayTone::Finding});
    return lines;
}

std::vector<OverlayLine> wrapOverlayLines(const std::vector<OverlayLine>& lines, size_t fit) {
    constexpr size_t indent = 4;
    fit = std::max(fit, indent + 8);
    std::vector<OverlayLine> wrapped;
    for (const OverlayLine& line : lines) {
        std::string_view rest = line.text;
        bool first = true;
        while (true) {
            const size_t room = first ? fit : fit - indent;
            const std::string prefix = first ? "" : std::string(indent, ' ');
            if (rest.size() <= room) {
                wrapped.push_back({prefix + std::string(rest), line.tone});
                break;
            }
            // The search includes position room itself, so a word that ends exactly at the limit
            // stays whole.
            size_t cut = rest.rfind(' ', room);
            // A space in the first half would leave a short line, so the text is split at the
            // limit instead. With room 20 and the last space at 7, the cut is at 20. The cut is
            // thus never 0 and each pass shortens the rest.
            if (cut == std::string_view::npos || cut < room / 2) cut = room;
            wrapped.push_back({prefix + std::string(rest.substr(0, cut)), line.tone});
            rest.remove_prefix(cut);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            first = false;
            // Text that ended in spaces is used up here; without this an empty indented line would
            // follow.
            if (rest.empty()) break;
        }
    }
    return wrapped;
}

void drawOverlay(const std::vector<OverlayLine>& given, const OverlayText& text, const VectorFont* showFont,
                 int windowWidth) {
    // A very narrow window can make the count tiny or negative, and the cast to size_t below would
    // turn a negative one into a huge width.
    const int fit = std::max(4, text.charactersIn(static_cast<float>(windowWidth) - 2 * margin));
    const std::vector<OverlayLine> lines = wrapOverlayLines(given, static_cast<size_t>(fit));
    // Measured after wrapping, so the band is as wide as the longest line really drawn.
    size_t longest = 0;
    for (const OverlayLine& line : lines) longest = std::max(longest, line.text.size());
    const float bandWidth = static_cast<float>(longest) * text.advance() + 2 * margin;
    const float bandHeight = static_cast<float>(lines.size()) * OverlayText::lineHeight + margin;

    ofPushMatrix();
    // A dark band under the text keeps it readable over a bright picture.
    ofEnableBlendMode(OF_BLENDMODE_ALPHA);
    // The alpha of 170 lets the picture show through, which takes the blend mode set just above.
    ofSetColor(0, 0, 0, 170);
    ofRect(0, 0, bandWidth, bandHeight);
    ofDisableBlendMode();

    ofSetLineWidth(1);
    float y = margin;
    for (const OverlayLine& line : lines) {
        setTone(line.tone);
        text.draw(line.text, margin, y, showFont);
        y += OverlayText::lineHeight;
    }
    ofPopMatrix();
    // ofPopMatrix does not restore the colour, so white is set again to keep the last line's tone
    // from tinting what is drawn next.
    ofSetColor(255, 255, 255, 255);
}
