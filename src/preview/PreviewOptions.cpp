/*
 * Turns the command line into a PreviewOptions or a single error message, and builds the usage
 * text. parsePreviewOptions walks the arguments once from left to right and hands each value to a
 * small parser that answers false on bad input. The first bad argument ends the walk, leaving in
 * the options whatever was read before it, so the error has to be looked at first. A repeated
 * option overwrites its earlier value, and a help request does not stop the walk, so an error can
 * come with it.
 */
#include "preview/PreviewOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "preview/PreviewControls.h"
#include "preview/TimelineDrawing.h"

namespace {
// A day is 86,400,000 ms, which fits a 32-bit int; PreviewClock caps script times at the same
// length.
constexpr double longestTimeSeconds = 24 * 60 * 60;
constexpr long smallestSide = 64;
constexpr long largestSide = 16384;

// A plain decimal number (digits, point, exponent; no sign, "inf", "nan" or hexadecimal).
bool parseDecimal(const std::string& text, double& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    // Signs pass the loop above because an exponent may hold one, as in 1e-3; only a leading sign
    // is refused here.
    if (text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number fail.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The end test refuses text that is only partly a number: "1.2.3" stops at its second point.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool parseSeconds(const std::string& text, int& milliseconds) {
    double seconds = 0;
    // The limit is tested before the conversion, so the cast to int below cannot overflow.
    if (!parseDecimal(text, seconds) || seconds > longestTimeSeconds) return false;
    milliseconds = static_cast<int>(std::llround(seconds * 1000));
    return true;
}

bool parseSide(const std::string& text, int& side) {
    // Five digits are enough for 16384 and keep strtol far from overflow.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < smallestSide || value > largestSide) return false;
    side = static_cast<int>(value);
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "960x720x2" leaves "720x2" for the height, which parseSide refuses.
    // The width may already be stored when the height fails.
    const size_t cross = text.find('x');
    return cross != std::string::npos && parseSide(text.substr(0, cross), width) &&
           parseSide(text.substr(cross + 1), height);
}
}  // namespace

ParsedPreviewOptions parsePreviewOptions(const std::vector<std::string>& arguments) {
    ParsedPreviewOptions parsed;
    PreviewOptions& options = parsed.options;
    bool folderGiven = false;
    auto fail = [&](const std::string& message) {
        parsed.error = message;
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Whether n more arguments follow this one. With three arguments and i at 1, has(1) holds
        // and has(2) does not; it is tested before each arguments[i + n] is read.
        const auto has = [&](size_t n) { return i + n < arguments.size(); };
        if (argument == "--help" || argument == "-h") {
            parsed.helpRequested = true;
        } else if (argument == "--start") {
            int ms = 0;
            if (!has(1) || !parseSeconds(arguments[i + 1], ms)) return fail("--start needs a time in seconds");
            options.startMS = ms;
            ++i;
        } else if (argument == "--loop") {
            int from = 0, to = 0;
            if (!has(2) || !parseSeconds(arguments[i + 1], from) || !parseSeconds(arguments[i + 2], to))
                return fail("--loop needs two times in seconds");
            // Compared after rounding to milliseconds, so 1.0001 and 1.0002 both become 1000 and
            // are refused as equal.
            if (from == to) return fail("--loop needs two different times");
            options.loopFromMS = std::min(from, to);
            options.loopToMS = std::max(from, to);
            i += 2;
        } else if (argument == "--size") {
            if (!has(1) || !parseSize(arguments[i + 1], options.width, options.height))
                return fail("--size needs WxH, each side from 64 to 16384");
            ++i;
        } else if (argument == "--bpm") {
            // Zero is refused here because a bpm of 0 in the options already means that no tempo
            // was given.
            if (!has(1) || !parseDecimal(arguments[i + 1], options.bpm) || !(options.bpm > 0 && options.bpm <= 1000))
                return fail("--bpm needs beats per minute, above 0 and up to 1000");
            ++i;
        } else if (argument == "--scale") {
            const auto scale = has(1) ? parseStageScale(arguments[i + 1]) : std::nullopt;
            if (!scale) return fail(std::string("--scale needs ") + stageScaleForms);
            options.scale = *scale;
            ++i;
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            // Reached after the known options have been tried. A lone "-" does not come here but
            // counts as a folder name.
            return fail("unknown option: " + argument);
        } else if (folderGiven) {
            // A flag is needed because the default folder "." can also be given explicitly, so the
            // value alone would not show it.
            return fail("one show folder at a time");
        } else {
            options.folder = argument;
            folderGiven = true;
        }
    }
    return parsed;
}

std::string previewUsage() {
    return std::string(
               "usage: lumaret-preview [DIR] [--start SECONDS] [--loop FROM TO] [--size WxH] [--bpm N]\n"
               "                       [--scale auto|native|N]\n"
               "Plays the show of DIR (the folder that holds data/, or data/ itself; default: the working directory)\n"
               "in a window with its music, and reloads it whenever one of its files is saved.\n"
               "  --start SECONDS  start there (default 0, or the loop's start)\n"
               "  --loop FROM TO   play FROM to TO over and over\n"
               "  --size WxH       window size (default 960x720)\n"
               "  --bpm N          show the bar and beat at N beats per minute, four beats a bar\n"
               "  --scale S        the stage's pixels: auto (default: as sharp as the machine keeps smooth), native\n"
               "                   (the window's own), or N times 960x720, N from 1 to 4\n"
               "Keys:\n") +
           previewKeyHelp() + timelineKeyHelp() +
           "Exit status: 0 when quit, 1 without a display, 2 wrong options or no data/config.xml.\n";
}
