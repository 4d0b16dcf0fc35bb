/*
 * Turns the arguments of the capture tool into checked options, or into one message that says what
 * is wrong with them. A single loop reads the arguments in order, hands times, sizes and numbers
 * to small parsers that accept the whole text or refuse it, and stops at the first mistake. Rules
 * that tie several options together wait until the loop is over, because the options may come in
 * any order.
 */
#include "capture/CaptureOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// A day is 86,400 s or 86,400,000 ms, which fits an int; the cast at the end of parseSecondsToMS
// relies on this bound.
constexpr double longestRunSeconds = 24 * 60 * 60;
constexpr int largestSide = 16384;

// Takes plain digits, so a sign, a blank or a decimal point is refused; low and high themselves
// are allowed. value is already written when the range test fails, so a caller must not use it
// after false.
bool parseWholeNumber(const std::string& text, long low, long high, long& value) {
    // Nine digits give at most 999,999,999, which fits even a 32-bit long, so strtol cannot
    // overflow below.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

}  // namespace

// milliseconds is written only on success. "12.3456" becomes 12345.6 and rounds to 12346; "0" is a
// valid time.
bool parseSecondsToMS(const std::string& text, int& milliseconds) {
    if (text.empty()) return false;
    // strtod alone would also take "inf", "nan", hexadecimal and leading blanks.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    char* end = nullptr;
    // strtod sets errno when a value is out of range but does not clear it on success, so an error
    // left by an earlier call would make a good time fail.
    errno = 0;
    double seconds = std::strtod(text.c_str(), &end);
    // The character test lets through texts that are not one number, such as "1.2.3" or "5-3".
    // strtod stops early in them, so end falls short of the text's end. "1e999" is read to its end
    // but overflows, which errno tells.
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    if (!(seconds >= 0 && seconds <= longestRunSeconds)) return false;
    milliseconds = static_cast<int>(std::llround(seconds * 1000));
    return true;
}

// width and height change only when both sides are good, so a refused size leaves the values they
// had.
std::string parseSize(const std::string& text, int& width, int& height) {
    const std::string expected = "--size: expected WxH (such as 960x720), got " + text;
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return expected;
    // The split is at the first x: "960x720" gives "960" and "720", while "960x720x2" gives
    // "720x2" as its second side, which the digit test refuses.
    const std::string sides[2] = {text.substr(0, cross), text.substr(cross + 1)};
    long values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // Tested apart from the range so that the message fits the mistake: "960x" is told the
        // expected form, "0x720" the allowed range.
        if (sides[i].empty() || sides[i].find_first_not_of("0123456789") != std::string::npos) return expected;
        if (!parseWholeNumber(sides[i], 1, largestSide, values[i]))
            return "--size: each side is 1 to " + std::to_string(largestSide) + " pixels, got " + text;
    }
    width = static_cast<int>(values[0]);
    height = static_cast<int>(values[1]);
    return "";
}

// Returns at the first mistake, with error set and whatever was read until then still in options,
// so a caller must look at error first. A repeated --still adds to the list; for the other options
// that take a value, the last one given counts.
ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    CaptureOptions& options = parsed.options;
    // Noted during the loop and judged after it, because --video may come later than the options
    // that need it.
    bool encodingGiven = false;
    auto fail = [&](const std::string& message) {
        parsed.error = message;
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // True when at least n arguments follow the option. With 3 arguments and the option at
        // index 1, one value is there (2 < 3) but two are not (3 < 3 fails). The next argument is
        // taken as the value even when it starts with dashes.
        auto valueCount = [&](size_t n) { return i + n < arguments.size(); };
        if (option == "--help" || option == "-h") {
            // Reading goes on after --help, so a mistake elsewhere still sets error, which
            // runCaptureTool reports before it looks at this flag.
            parsed.helpRequested = true;
        } else if (option == "--still") {
            if (!valueCount(2)) return fail("--still needs SECONDS and FILE");
            StillRequest still;
            still.seconds = arguments[i + 1];
            still.file = arguments[i + 2];
            if (!parseSecondsToMS(still.seconds, still.timeMS)) return fail("--still: not a time in seconds: " + still.seconds);
            if (still.file.empty()) return fail("--still: empty file name");
            // CaptureSession walks the list once from front to back, so a time earlier than the
            // one before it could not be reached. Equal times pass, and both files then get the
            // same frame.
            if (!options.stills.empty() && still.timeMS < options.stills.back().timeMS)
                return fail("--still times must be in increasing order: " + still.seconds + " after " + options.stills.back().seconds);
            options.stills.push_back(still);
            // Skips the two values; the loop's own ++i then moves on to the next option.
            i += 2;
        } else if (option == "--size") {
            if (!valueCount(1)) return fail("--size needs WxH");
            const std::string problem = parseSize(arguments[i + 1], options.width, options.height);
            if (!problem.empty()) return fail(problem);
            ++i;
        } else if (option == "--fps") {
            long fps = 0;
            if (!valueCount(1)) return fail("--fps needs N");
            // The frame grid divides by fps, so 0 must not pass. Up to 1000 frames a second,
            // neighbouring frames are at least 1 ms apart, so no two of them share a
            // whole-millisecond position.
            if (!parseWholeNumber(arguments[i + 1], 1, 1000, fps)) return fail("--fps: expected 1 to 1000, got " + arguments[i + 1]);
            options.fps = static_cast<int>(fps);
            ++i;
        } else if (option == "--from" || option == "--to") {
            int ms = 0;
            if (!valueCount(1)) return fail(option + " needs seconds");
            if (!parseSecondsToMS(arguments[i + 1], ms)) return fail(option + ": not a time in seconds: " + arguments[i + 1]);
            (option == "--from" ? options.fromMS : options.toMS) = ms;
            ++i;
        } else if (option == "--frames") {
            if (!valueCount(1) || arguments[i + 1].empty()) return fail("--frames needs a folder");
            options.framesDirectory = arguments[i + 1];
            ++i;
        } else if (option == "--video") {
            if (!valueCount(1) || arguments[i + 1].empty()) return fail("--video needs a file name");
            options.videoFile = arguments[i + 1];
            ++i;
        } else if (option == "--bitrate") {
            if (!valueCount(1)) return fail("--bitrate needs a rate");
            if (!parseBitRate(arguments[i + 1], options.encoding.bitsPerSecond))
                return fail("--bitrate: expected bits a second from 100k to 500M (such as 8M or 6000k), got " + arguments[i + 1]);
            encodingGiven = true;
            ++i;
        } else if (option == "--two-pass") {
            options.encoding.twoPass = true;
            encodingGiven = true;
        } else if (option == "--profile") {
            if (!valueCount(1)) return fail("--profile needs a name");
            const std::string& profile = arguments[i + 1];
            if (profile != "baseline" && profile != "main" && profile != "high")
                return fail("--profile: expected baseline, main or high, got " + profile);
            options.encoding.profile = profile;
            encodingGiven = true;
            ++i;
        } else if (option == "--level") {
            if (!valueCount(1)) return fail("--level needs a level");
            // The lookup only tests that the level is known. The text itself is kept, and its
            // limits are applied after the loop, when size and frame rate are settled.
            if (findH264Level(arguments[i + 1]) == nullptr)
                return fail("--level: expected an H.264 level from 3 to 5.2 (such as 4.1), got " + arguments[i + 1]);
            options.encoding.level = arguments[i + 1];
            encodingGiven = true;
            ++i;
        } else if (option == "--bars") {
            BarColour colour;
            if (!valueCount(1)) return fail("--bars needs a colour");
            if (!parseBarColour(arguments[i + 1], colour))
                return fail("--bars: expected black or a colour RRGGBB (such as 1a1a1a), got " + arguments[i + 1]);
            options.bars = colour;
            ++i;
        } else if (option == "--dir") {
            if (!valueCount(1) || arguments[i + 1].empty()) return fail("--dir needs a folder");
            options.showFolder = arguments[i + 1];
            ++i;
        } else {
            return fail("unknown option: " + option);
        }
    }
    // Equal times pass and leave a range of a single millisecond.
    if (options.fromMS && options.toMS && *options.fromMS > *options.toMS) return fail("--from is after --to");
    if (!options.framesDirectory.empty() && !options.videoFile.empty()) return fail("--frames and --video cannot be combined");
    // H.264 in yuv420p stores colour for 2 by 2 pixel blocks, so the encoder takes even sides only.
    if (!options.videoFile.empty() && (options.width % 2 != 0 || options.height % 2 != 0))
        return fail("--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    ": a video needs even sides, such as " + std::to_string(options.width + options.width % 2) + "x" +
                    std::to_string(options.height + options.height % 2));
    // Without a video these options would have no effect, so the command line is refused instead
    // of silently ignoring them.
    if (encodingGiven && options.videoFile.empty())
        return fail("--bitrate, --two-pass, --profile and --level say how --video encodes: give --video");
    // A rate of 0 stands for no rate given; --bitrate itself starts at 100k.
    if (options.encoding.twoPass && options.encoding.bitsPerSecond == 0)
        return fail("--two-pass shares out a bit rate: give --bitrate");
    if (!options.videoFile.empty()) {
        // Size and frame rate count here with their defaults when they were not given. An empty
        // answer means that the level allows the combination.
        const std::string beyond = checkAgainstLevel(options.encoding, options.width, options.height, options.fps);
        if (!beyond.empty()) return fail(beyond);
    }
    // --help needs no output to write, so it is excused from this last rule.
    if (!parsed.helpRequested && options.stills.empty() && options.framesDirectory.empty() && options.videoFile.empty())
        return fail("nothing to write: give --still, --frames or --video");
    return parsed;
}

// The text is one string literal, so the pointer stays valid for the whole run and is not to be
// freed. Its defaults and ranges are typed by hand: a change to CaptureOptions or to the limits
// above must be repeated here.
const char* captureUsage() {
    return "usage: lumaret-capture [--dir DIR] [--still SECONDS FILE]... [--size WxH] [--fps N] [--from S] [--to S]\n"
           "                       [--bars COLOUR] [--frames DIR | --video FILE [--bitrate RATE [--two-pass]]\n"
           "                       [--profile NAME] [--level N]]\n"
           "Runs the production offscreen and writes its pictures; give at least one --still, --frames or --video.\n"
           "  --dir DIR             the show: the folder that holds data/, or data/ itself (default: the working\n"
           "                        directory); names of files to write are taken from the working directory\n"
           "  --still SECONDS FILE  write the frame at that script time as an RGB PNG (repeatable, in increasing order)\n"
           "  --size WxH            frame size (default 960x720); the stage is drawn at its 4:3 picture, between\n"
           "                        bars of the border grey (1440x1080 in a 1920x1080 frame)\n"
           "  --fps N               frames per second of the frame clock (default 60)\n"
           "  --from S, --to S      script times in seconds of the first and last frame that --frames or --video writes;\n"
           "                        the run stops after --to\n"
           "  --frames DIR          write every frame as DIR/frame-000000.png, frame-000001.png, ...\n"
           "  --video FILE          encode those frames with the music (cut to --from and --to) to an H.264 video\n"
           "                        through ffmpeg, e.g. --video lumaret.mp4; WxH must be even. BT.709 colour (matrix\n"
           "                        and tags), AAC stereo sound at 48 kHz, 192 kbit/s; constant quality unless:\n"
           "  --bitrate RATE        the video's average bit rate, bits a second: 8M, 6000k (100k to 500M)\n"
           "  --two-pass            render the frames twice: a first pass analyses them, the second shares out the\n"
           "                        bit rate by what it found (needs --bitrate; the same frames, twice the time)\n"
           "  --profile NAME        H.264 profile: baseline, main or high (default: the encoder's, high)\n"
           "  --level N             H.264 level, 3 to 5.2 (such as 4.1); the peak rate and buffer are held to it, and\n"
           "                        a size, frame rate or bit rate beyond it is refused\n"
           "  --bars COLOUR         the bars beside the 4:3 picture in black or RRGGBB (such as 000000) instead of\n"
           "                        the show's border grey, in every frame and still written\n"
           "A party's video: --size 1920x1080 --fps 30 --bars black --video show.mp4 --bitrate 8M --two-pass\n"
           "  --profile main --level 4.1\n"
           "Before it renders, the tool prints what lumaret-check finds in the show.\n"
           "Exit status: 0 done; 1 a time past the end of the show, a file that could not be written or a video that\n"
           "could not be encoded; 2 wrong options or no data/config.xml; 130, 143 and 129 stopped by SIGINT, SIGTERM\n"
           "and SIGHUP (a closed terminal).\n";
}
