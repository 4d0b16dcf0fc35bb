#include "timeline/MusicTempo.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "toolkit/utils/ofNumberPrefix.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Digits with at most one point among them, at least one digit before it: the only number forms of a bar and beat.
bool isPlainDecimal(std::string_view text, bool allowPoint) {
    if (text.empty() || !isDigit(text.front())) return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && allowPoint && !point) {
            point = true;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// Bars beyond this would lose whole beats in a double; no music is that long.
constexpr long long largestBar = 1LL << 40;
}  // namespace

std::optional<BarBeat> parseBarBeat(std::string_view text) {
    text = trimmed(text);
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view barText = text.substr(0, colon);
    const std::string_view beatText = text.substr(colon + 1);
    if (!isPlainDecimal(barText, false) || !isPlainDecimal(beatText, true)) return std::nullopt;
    if (barText.size() > 13) return std::nullopt;
    BarBeat point;
    point.bar = 0;
    for (char c : barText) point.bar = point.bar * 10 + (c - '0');
    const std::string beatCopy(beatText);
    if (!ofParseDoublePrefix(beatCopy.c_str(), point.beat)) return std::nullopt;
    if (point.bar < 1 || point.bar > largestBar || !(point.beat >= 1) || !std::isfinite(point.beat))
        return std::nullopt;
    return point;
}

bool looksLikeBarBeat(std::string_view text) {
    text = trimmed(text);
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view before = text.substr(0, colon);
    return isPlainDecimal(before, true) || (before.size() > 1 && (before[0] == '-' || before[0] == '+') &&
                                            isPlainDecimal(before.substr(1), true));
}

std::optional<double> MusicTempo::secondsOf(const BarBeat& point) const {
    if (!isKnown()) return std::nullopt;
    const double beats = static_cast<double>(point.bar - 1) * beatsPerBar + (point.beat - 1);
    return firstBeat + beats * secondsPerBeat();
}

std::optional<double> MusicTempo::secondsOf(std::string_view text) const {
    const std::optional<BarBeat> point = parseBarBeat(text);
    if (!point) return std::nullopt;
    return secondsOf(*point);
}

double MusicTempo::beatsAt(double seconds) const { return (seconds - firstBeat) / secondsPerBeat(); }

BarBeat MusicTempo::barBeatAt(double seconds) const {
    const double beats = beatsAt(seconds);
    double bars = std::floor(beats / beatsPerBar);
    // Beyond any music's length (or not a number) the bar is clamped, so that it stays a count.
    const double limit = static_cast<double>(largestBar);
    if (!(std::fabs(bars) <= limit)) bars = bars < 0 ? -limit : limit;
    BarBeat point;
    point.bar = static_cast<long long>(bars) + 1;
    point.beat = beats - bars * beatsPerBar + 1;
    return point;
}

double MusicTempo::nearestBeat(double seconds, int subdivisions) const {
    if (!isKnown() || !std::isfinite(seconds)) return seconds;
    if (subdivisions < 1) subdivisions = 1;
    const double steps = std::round(beatsAt(seconds) * subdivisions);
    return firstBeat + steps / subdivisions * secondsPerBeat();
}

std::string MusicTempo::formatBarBeat(double seconds) const {
    if (!isKnown() || !std::isfinite(seconds)) return "";
    const float target = static_cast<float>(seconds);
    const double beats = beatsAt(seconds);
    // A hair below bar 1 still writes as bar 1 when it reads back the same; beyond that there is no bar to name.
    if (beats < -1e-6) return "";
    if (beats / beatsPerBar > static_cast<double>(largestBar)) return "";
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // Round the beat count as a whole, so that a beat that rounds up to the bar's end carries into the next bar.
        const double total = std::round(beats * scale) / scale;
        if (total < 0) continue;
        const double wholeBars = std::floor(total / beatsPerBar + 1e-12);
        double beatInBar = total - wholeBars * beatsPerBar;
        if (beatInBar < 0) beatInBar = 0;
        const long long bar = static_cast<long long>(wholeBars) + 1;
        char text[64];
        std::snprintf(text, sizeof text, "%lld:%.*f", bar, decimals, beatInBar + 1);
        const std::optional<double> back = secondsOf(text);
        if (back && static_cast<float>(*back) == target) return text;
    }
    return "";
}

MusicTempo readMusicTempo(ofxXmlSettings& reader) {
    MusicTempo tempo;
    // Asked first, so that a script without settings reads without the reader's notice of a missing tag.
    if (reader.getNumTags("appSettings") == 0 || !reader.pushTag("appSettings")) return tempo;
    if (reader.getNumTags("music") > 0) {
        const double bpm = reader.getAttribute("music", "bpm", 0.0);
        tempo.bpm = std::isfinite(bpm) && bpm > 0 ? bpm : 0;
        tempo.beatsPerBar = reader.getAttribute("music", "beatsPerBar", 4);
        if (tempo.beatsPerBar < 1) tempo.beatsPerBar = 4;
        const double firstBeat = reader.getAttribute("music", "firstBeat", 0.0);
        tempo.firstBeat = std::isfinite(firstBeat) ? firstBeat : 0;
    }
    reader.popTag();
    return tempo;
}

float SceneClock::localTime(double musicSeconds) const {
    const float sinceStart = static_cast<float>(musicSeconds) - static_cast<float>(startTime);
    return sinceStart * static_cast<float>(timeScale);
}

double SceneClock::musicTime(double localSeconds) const { return startTime + localSeconds / timeScale; }
