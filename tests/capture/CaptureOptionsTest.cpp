// The capture tool's command line, its progress line and its closing summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/CaptureSummary.h"
#include "capture/FrameBars.h"
#include "capture/FrameGrid.h"
#include "capture/ProgressBar.h"

namespace {

// One still is enough output to make the command line valid, so every other value checked here is
// a default. The two range ends are empty optionals when not given, which keeps "no limit given"
// apart from an explicit 0.
TEST(CaptureOptions, DefaultsWithOnlyAStill) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "1", "a.png"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.width, 960);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_FALSE(parsed.options.fromMS.has_value());
    EXPECT_FALSE(parsed.options.toMS.has_value());
    EXPECT_EQ(parsed.options.stills.size(), 1u);
    EXPECT_EQ(parsed.options.framesDirectory, "");
    EXPECT_EQ(parsed.options.showFolder, "");
}

TEST(CaptureOptions, ReadsEveryOption) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "0.29", "a.png", "--still", "12", "b.png", "--size",
                                                "1920x1080", "--fps", "30", "--from", "1.5", "--to", "20",
                                                "--frames", "out"});
    ASSERT_EQ(parsed.error, "");
    const CaptureOptions& o = parsed.options;
    // Ends the test on a wrong count, because stills[0] and stills[1] are indexed right after.
    ASSERT_EQ(o.stills.size(), 2u);
    EXPECT_EQ(o.stills[0].timeMS, 290);  // nearest millisecond, not 289 from 0.29 × 1000 in binary
    EXPECT_EQ(o.stills[0].file, "a.png");
    EXPECT_EQ(o.stills[1].timeMS, 12000);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.fps, 30);
    // Comparing the optional with a plain number also fails when it is empty, so no separate
    // has_value check is needed here.
    EXPECT_EQ(o.fromMS, 1500);
    EXPECT_EQ(o.toMS, 20000);
    EXPECT_EQ(o.framesDirectory, "out");
}

// Only the presence of an error is checked here; the tests with exact texts cover the wording.
// "nan", "inf" and "0x10" are in the list because strtod would accept them as numbers, yet they
// are no times for a still. The row with stills at 2 and then 1 holds the rule that still times
// may not go backwards.
TEST(CaptureOptions, RejectsWrongCommandLines) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--still"},
        {"--still", "1"},
        {"--still", "x", "a.png"},
        {"--still", "-1", "a.png"},
        {"--still", "nan", "a.png"},
        {"--still", "inf", "a.png"},
        {"--still", "0x10", "a.png"},
        {"--still", "2", "a.png", "--still", "1", "b.png"},
        {"--size", "960"},
        {"--size", "0x720"},
        {"--size", "960x-1"},
        {"--size", "99999x720"},
        {"--size", "960x720x3"},
        {"--fps", "0"},
        {"--fps", "sixty"},
        {"--fps"},
        {"--from", "5", "--to", "4"},
        {"--frames"},
        {"--frames", ""},
        {"--loop"},
        {"still", "1", "a.png"},
    };
    for (const auto& arguments : wrong) {
        std::string joined;
        for (const auto& a : arguments) joined += a + " ";
        EXPECT_NE(parseCaptureOptions(arguments).error, "") << joined;
    }
}

// Two kinds of refusal are kept apart. "0x720" has the form WxH and fails on the range of its
// sides, while "960x-1" already fails on the form. The evenness rule applies only with --video,
// and its suggestion raises just the odd sides to the next even number: 321x241 gives 322x242, but
// 320x241 gives 320x242.
TEST(CaptureOptions, SizesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--size", "100000x100000", "--still", "1", "a.png"}, "--size: each side is 1 to 16384 pixels, got 100000x100000"},
        {{"--size", "0x720", "--still", "1", "a.png"}, "--size: each side is 1 to 16384 pixels, got 0x720"},
        {{"--size", "big", "--still", "1", "a.png"}, "--size: expected WxH (such as 960x720), got big"},
        {{"--size", "960x-1", "--still", "1", "a.png"}, "--size: expected WxH (such as 960x720), got 960x-1"},
        // H.264 in yuv420p needs even sides; a still or a frame sequence does not.
        {{"--size", "321x241", "--video", "v.mp4"}, "--size 321x241: a video needs even sides, such as 322x242"},
        {{"--size", "320x241", "--video", "v.mp4"}, "--size 320x241: a video needs even sides, such as 320x242"},
        {{"--size", "321x241", "--frames", "out"}, ""},
        {{"--size", "16384x16384", "--still", "1", "a.png"}, ""},
    };
    // Each row must begin with --size and its value, since arguments[1] is what names the case in
    // a failure message.
    for (const Case& c : cases) EXPECT_EQ(parseCaptureOptions(c.arguments).error, c.error) << c.arguments[1];
}

TEST(CaptureOptions, ShowFolderAndSomethingToWrite) {
    ParsedOptions parsed = parseCaptureOptions({"--dir", "bin", "--video", "v.mp4"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.showFolder, "bin");
    EXPECT_EQ(parseCaptureOptions({"--dir"}).error, "--dir needs a folder");
    EXPECT_EQ(parseCaptureOptions({"--dir", "bin"}).error, "nothing to write: give --still, --frames or --video");
    // Help asks for no output either, so it has to be exempt from the "nothing to write" error
    // that a lone --dir gets.
    EXPECT_TRUE(parseCaptureOptions({"--help"}).error.empty());
}

TEST(ProgressLine, EndsOnTheLastCount) {
    std::FILE* terminal = std::tmpfile();
    ProgressBar bar(terminal, true);
    // Updates come faster than the bar redraws; the last one is shown when it finishes.
    for (long done = 1; done <= 91; ++done) bar.update(done, 91);
    bar.finish();
    // C requires a repositioning call between writing to a stream and reading from it; this one
    // also takes the reading back to the start.
    std::rewind(terminal);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, terminal)) > 0) text.append(buffer, n);
    std::fclose(terminal);
    // Each redraw starts with a carriage return and overwrites the one before, so the text after
    // the last one is what stays visible on a terminal.
    const size_t last = text.rfind('\r');
    ASSERT_NE(last, std::string::npos);
    // The 45 characters are the bar with its brackets (32) and " 91/91 frames" (13). Cutting there
    // leaves out anything that follows, such as a rate that depends on the speed of the machine.
    EXPECT_EQ(text.substr(last + 1, 45), "[##############################] 91/91 frames");
    EXPECT_EQ(text.back(), '\n');
}

TEST(CaptureSummary, SaysWhatWasWrittenHowLongItRunsAndHowLongItTook) {
    EXPECT_EQ(sequenceSummary("clip.mp4", 301, 30, 960, 720, 42.4), "wrote clip.mp4: 301 frames, 10.03 s, 960x720 at 30 fps, in 42 s");
    EXPECT_EQ(sequenceSummary("out", 1, 60, 64, 48, 0.84), "wrote out: 1 frame, 0.02 s, 64x48 at 60 fps, in 0.8 s");
    std::vector<StillRequest> stills(2);
    stills[0].seconds = "57";
    stills[0].file = "europe.png";
    stills[1].seconds = "70";
    stills[1].file = "accent.png";
    EXPECT_EQ(stillsSummary(stills, 960, 720, 1.23), "wrote europe.png (57 s), accent.png (70 s): 960x720, in 1.2 s");
    EXPECT_EQ(elapsedText(756.2), "12 min 36 s");
}

// Frame n lies at n * 1000 / fps milliseconds, rounded down, and both ends of the range count. At
// 60 fps the frames are at 0, 16, 33, 50, 66, 83 and 100 ms, so 0 to 99 holds six, 17 to 33 holds
// one and 17 to 32 none. A range that ends before it starts gives 0, not a negative count. At 7
// fps, frame 7 falls exactly on 1000 ms and makes the eighth.
TEST(CaptureProgress, CountsOnlyTheFramesToWrite) {
    struct Case {
        int fps;
        long long first, last;
        long frames;
    };
    // 30.0 s to 31.5 s at 60 fps: 91 frames, whatever came before.
    for (const Case& c : {Case{60, 30000, 31500, 91}, Case{30, 2000, 12000, 301}, Case{60, 0, 99, 6},
                          Case{60, 17, 33, 1}, Case{60, 17, 32, 0}, Case{60, 40, 30, 0}, Case{7, 0, 1000, 8}}) {
        EXPECT_EQ(gridFramesBetween(c.fps, c.first, c.last), c.frames) << c.first << " " << c.last;
    }
}

// The order check refuses only a still earlier than the one before it. "1" and "1.0" differ as
// text but are the same time, and both requests are kept.
TEST(CaptureOptions, StillsAtTheSameTimeAreAllowed) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "1", "a.png", "--still", "1.0", "b.png"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.stills.size(), 2u);
}

TEST(ProgressLine, ShowsFramesRateAndTimeLeft) {
    char line[160];
    // 30 frames in 2 s make 15 fps, so the 90 remaining need 6 s. The bar has 30 cells and rounds
    // down: 30 * 30 / 120 is 7.5, shown as 7.
    formatProgress(line, sizeof line, 30, 120, 2.0);
    EXPECT_EQ(std::string(line), "[#######.......................] 30/120 frames  15.0 fps  0:06 left");
    // A total of 0 means the total is unknown: there is no bar and no time left, only the count
    // and the rate.
    formatProgress(line, sizeof line, 42, 0, 3.0);
    EXPECT_EQ(std::string(line), "42 frames  14.0 fps");
    // More frames than the total fill the bar and are shown as 120/120, with no negative time
    // left. The rate still uses the real count: 200 / 10 s is 20 fps.
    formatProgress(line, sizeof line, 200, 120, 10.0);
    EXPECT_EQ(std::string(line), "[##############################] 120/120 frames  20.0 fps  0:00 left");
    // The rate counts only the frames timed since the first one.
    formatProgress(line, sizeof line, 61, 121, 2.0, 60);
    // The last argument is the number of frames that the 2 s cover: 60 / 2 s is 30 fps, and the 60
    // frames still to come take 2 s. Dividing all 61 would give 30.5.
    EXPECT_EQ(std::string(line), "[###############...............] 61/121 frames  30.0 fps  0:02 left");
}

TEST(CaptureOptions, VideoEncodingOptions) {
    ParsedOptions parsed = parseCaptureOptions({"--size", "1920x1080", "--fps", "30", "--bars", "black", "--video",
                                                "party.mp4", "--bitrate", "8M", "--two-pass", "--profile", "main",
                                                "--level", "4.1"});
    ASSERT_EQ(parsed.error, "");
    const CaptureOptions& o = parsed.options;
    EXPECT_EQ(o.encoding.bitsPerSecond, 8'000'000);
    EXPECT_TRUE(o.encoding.twoPass);
    EXPECT_EQ(o.encoding.profile, "main");
    EXPECT_EQ(o.encoding.level, "4.1");
    // The optional must hold a value before the next line dereferences it.
    ASSERT_TRUE(o.bars.has_value());
    EXPECT_EQ(o.bars->r + o.bars->g + o.bars->b, 0);
    // Without them: constant quality, the encoder's profile and level, the show's own bars.
    const CaptureOptions plain = parseCaptureOptions({"--video", "v.mp4"}).options;
    EXPECT_EQ(plain.encoding.bitsPerSecond, 0);
    EXPECT_FALSE(plain.encoding.twoPass);
    // Joined, the two strings are empty only if both are.
    EXPECT_EQ(plain.encoding.profile + plain.encoding.level, "");
    EXPECT_FALSE(plain.bars.has_value());
}

// The suffixes are decimal, so 6000k is 6,000,000, and a number without one is in bits. Both
// limits are themselves allowed: 100k and 500M pass, 99k and 501M do not. Spellings that strtod
// would take, such as ".5M" or "1e7", are refused.
TEST(CaptureOptions, BitRatesAndBarColoursAreRead) {
    struct Rate {
        const char* text;
        long bits;  // 0: refused
    };
    for (const Rate& c : {Rate{"8M", 8'000'000}, Rate{"6000k", 6'000'000}, Rate{"6.5M", 6'500'000},
                          Rate{"192000", 192'000}, Rate{"100k", 100'000}, Rate{"500M", 500'000'000}, Rate{"99k", 0},
                          Rate{"501M", 0}, Rate{"8G", 0}, Rate{"M", 0}, Rate{"-8M", 0}, Rate{"8.5.1M", 0},
                          Rate{".5M", 0}, Rate{"8 M", 0}, Rate{"1e7", 0}, Rate{"", 0}}) {
        long bits = 0;
        EXPECT_EQ(parseBitRate(c.text, bits), c.bits != 0) << c.text;
        // What a refused text leaves in bits is not part of the contract, so it is compared only
        // for accepted ones.
        if (c.bits != 0) {
            EXPECT_EQ(bits, c.bits) << c.text;
        }
    }
    struct Colour {
        const char* text;
        bool valid;
        int r, g, b;
    };
    // Hex digits may be in either case and the # is optional, but there must be exactly six
    // digits. The name "black" is accepted in lower case only.
    for (const Colour& c : {Colour{"black", true, 0, 0, 0}, Colour{"1a2B3c", true, 0x1a, 0x2b, 0x3c},
                            Colour{"#ffffff", true, 255, 255, 255}, Colour{"Black", false, 0, 0, 0},
                            Colour{"12345", false, 0, 0, 0}, Colour{"#1234567", false, 0, 0, 0},
                            Colour{"12345g", false, 0, 0, 0}, Colour{"", false, 0, 0, 0}}) {
        BarColour colour;
        ASSERT_EQ(parseBarColour(c.text, colour), c.valid) << c.text;
        if (c.valid) {
            // The extra parentheses are needed: the preprocessor would otherwise split the macro's
            // arguments at the commas inside the braces.
            EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), (std::vector<int>{c.r, c.g, c.b})) << c.text;
        }
    }
}

// Sizes are counted in macroblocks of 16x16 pixels, with partial ones rounded up: 1920x1080 is 120
// * 68 = 8160 a frame, so 244800 a second at 30 fps fits in 245760 and 489600 at 60 fps does not.
// When several limits are exceeded, the frame size is reported first: 2560x1440 at 30 fps also
// exceeds the rate per second, yet the message names the size.
TEST(CaptureOptions, EncodingsThatCannotBeMadeAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // empty: valid
    };
    const std::vector<std::string> video = {"--video", "v.mp4"};
    // Puts a valid --video in front of a row's options, so that the row is judged on its encoding
    // options alone. The list is taken by value, so the insertion changes only the lambda's own
    // copy.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), video.begin(), video.end());
        return more;
    };
    const Case cases[] = {
        {{"--still", "1", "a.png", "--bitrate", "8M"}, "--bitrate, --two-pass, --profile and --level say how --video encodes: give --video"},
        {{"--frames", "out", "--level", "4.1"}, "--bitrate, --two-pass, --profile and --level say how --video encodes: give --video"},
        {with({"--two-pass"}), "--two-pass shares out a bit rate: give --bitrate"},
        {with({"--bitrate", "fast"}), "--bitrate: expected bits a second from 100k to 500M (such as 8M or 6000k), got fast"},
        {with({"--profile", "Main"}), "--profile: expected baseline, main or high, got Main"},
        {with({"--level", "4.3"}), "--level: expected an H.264 level from 3 to 5.2 (such as 4.1), got 4.3"},
        {with({"--bars", "grey"}), "--bars: expected black or a colour RRGGBB (such as 1a1a1a), got grey"},
        // The party's 1080p at 30 fps is level 4.1's largest: at 60 fps, or at more than its 50 Mbit/s, it is not.
        {with({"--size", "1920x1080", "--fps", "30", "--level", "4.1", "--bitrate", "50M"}), ""},
        {with({"--size", "1920x1080", "--fps", "60", "--level", "4.1"}),
         "--size 1920x1080 at --fps 60 is more than H.264 level 4.1 allows (489600 of 245760 macroblocks a second)"},
        {with({"--size", "1920x1080", "--fps", "60", "--level", "4.2"}), ""},
        {with({"--size", "1920x1080", "--fps", "30", "--level", "4.1", "--bitrate", "51M"}),
         "--bitrate 51000k is more than H.264 level 4.1 allows (50000k)"},
        // High allows a quarter more.
        {with({"--size", "1920x1080", "--fps", "30", "--level", "4.1", "--bitrate", "60M", "--profile", "high"}), ""},
        {with({"--size", "2560x1440", "--fps", "30", "--level", "4.1"}),
         "--size 2560x1440 is larger than H.264 level 4.1 allows (14400 of 8192 macroblocks a frame)"},
        {with({"--size", "960x720", "--fps", "60", "--level", "3.0"}),
         "--size 960x720 is larger than H.264 level 3.0 allows (2700 of 1620 macroblocks a frame)"},
        {with({"--size", "960x720", "--fps", "60", "--level", "3.2", "--bitrate", "8M", "--two-pass"}), ""},
        {with({"--bars", "#000000", "--bitrate", "6000k", "--two-pass"}), ""},
        {{"--still", "1", "a.png", "--bars", "black"}, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.arguments) joined += a + " ";
        EXPECT_EQ(parseCaptureOptions(c.arguments).error, c.error) << joined;
    }
}

TEST(FrameBars, PaintEverythingOutsideThePictureAndNothingInIt) {
    struct Case {
        int width, height;
        // The upper bounds are exclusive. In the 1001x700 case the picture spans 33.83 to 967.17:
        // pixel 33 has its centre at 33.5 and is bar, pixel 34 is picture, and pixel 966, with its
        // centre at 966.5, is the last one inside.
        int x0, x1, y0, y1;  // the picture: pixels left as they were
    };
    const Case cases[] = {
        {1920, 1080, 240, 1680, 0, 1080},  // the party's video: 1440x1080 between bars
        {1024, 768, 0, 1024, 0, 768},      // 4:3 itself: no bars
        {1366, 768, 171, 1195, 0, 768},    // 1024 wide from 171.0
        {720, 1280, 0, 720, 370, 910},     // taller than 4:3: bars above and below
        {1001, 700, 34, 967, 0, 700},      // 933.33 wide from 33.83: the pixels whose centre it covers
    };
    for (const Case& c : cases) {
        // The fill value 7 occurs in no component of the bar colour, so a painted pixel cannot
        // pass for an untouched one. The three different components also reveal swapped channels.
        std::vector<unsigned char> rgb(static_cast<size_t>(c.width) * c.height * 3, 7);
        paintBars(rgb.data(), c.width, c.height, BarColour{1, 2, 3});
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const unsigned char* pixel = &rgb[(static_cast<size_t>(y) * c.width + x) * 3];
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                const bool painted = pixel[0] == 1 && pixel[1] == 2 && pixel[2] == 3;
                const bool untouched = pixel[0] == 7 && pixel[1] == 7 && pixel[2] == 7;
                // A pixel changed in only some of its components is neither painted nor untouched,
                // so it counts as wrong on either side of the edge.
                if (inside ? !untouched : !painted) ++wrong;
            }
        // Counting first gives one failure per size instead of one for each wrong pixel.
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
    }
}

}  // namespace
