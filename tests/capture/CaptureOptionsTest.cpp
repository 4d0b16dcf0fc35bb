// The capture tool's command line, its progress line and its closing summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/CaptureSummary.h"
#include "capture/FrameGrid.h"
#include "capture/ProgressBar.h"

namespace {

// The one still is there because a command line that writes nothing is itself an error, so the
// defaults cannot be read from an empty one.
TEST(CaptureOptions, DefaultsWithOnlyAStill) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "1", "a.png"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.width, 960);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_EQ(parsed.options.fps, 60);
    // An unset bound stays an empty optional, which keeps "no --from" apart from "--from 0".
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
    // Stops the test here if a still is missing, since the lines below index both.
    ASSERT_EQ(o.stills.size(), 2u);
    EXPECT_EQ(o.stills[0].timeMS, 290);  // nearest millisecond, not 289 from 0.29 × 1000 in binary
    EXPECT_EQ(o.stills[0].file, "a.png");
    EXPECT_EQ(o.stills[1].timeMS, 12000);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.fps, 30);
    // Comparing the optional with a number also proves that it is set: an empty one equals no
    // value.
    EXPECT_EQ(o.fromMS, 1500);
    EXPECT_EQ(o.toMS, 20000);
    EXPECT_EQ(o.framesDirectory, "out");
}

// Only the presence of an error is checked here. "nan", "inf" and "0x10" are listed because strtod
// and its kin read them as numbers, so a parser built on those has to refuse them itself. Still
// times may not go backwards (2, then 1).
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

// Two kinds of refusal are kept apart: a size that reads as two numbers but lies outside 1 to
// 16384 gets the range message (0x720), and text that does not read as WxH gets the format message
// (960x-1). The even size suggested for a video rounds only the odd sides up: 321x241 gives
// 322x242, 320x241 gives 320x242. 16384 itself is still accepted.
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
    // The failure message prints the size, so each case has to begin with --size and its value.
    for (const Case& c : cases) EXPECT_EQ(parseCaptureOptions(c.arguments).error, c.error) << c.arguments[1];
}

TEST(CaptureOptions, ShowFolderAndSomethingToWrite) {
    ParsedOptions parsed = parseCaptureOptions({"--dir", "bin", "--video", "v.mp4"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.showFolder, "bin");
    EXPECT_EQ(parseCaptureOptions({"--dir"}).error, "--dir needs a folder");
    EXPECT_EQ(parseCaptureOptions({"--dir", "bin"}).error, "nothing to write: give --still, --frames or --video");
    // Help is exempt from the rule that something must be written.
    EXPECT_TRUE(parseCaptureOptions({"--help"}).error.empty());
}

TEST(ProgressLine, EndsOnTheLastCount) {
    std::FILE* terminal = std::tmpfile();
    ProgressBar bar(terminal, true);
    // Updates come faster than the bar redraws; the last one is shown when it finishes.
    for (long done = 1; done <= 91; ++done) bar.update(done, 91);
    // Has to come before the text is read back: it is what guarantees the final count and the line
    // end.
    bar.finish();
    std::rewind(terminal);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, terminal)) > 0) text.append(buffer, n);
    std::fclose(terminal);
    // Each redraw starts with a carriage return, so what follows the last one is the line left on
    // the screen. The 45 characters compared are the bar with its brackets (32), a space and
    // "91/91 frames" (12); the rate after them depends on the real time taken.
    const size_t last = text.rfind('\r');
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(text.substr(last + 1, 45), "[##############################] 91/91 frames");
    EXPECT_EQ(text.back(), '\n');
}

// The running time is frames over rate: 301 / 30 gives 10.03 s, 1 / 60 gives 0.02 s. The time
// taken has one decimal when short (0.84 becomes 0.8) and none at 42.4; 756.2 s is split into 12
// min and 36 s.
TEST(CaptureSummary, SaysWhatWasWrittenHowLongItRunsAndHowLongItTook) {
    EXPECT_EQ(sequenceSummary("clip.mp4", 301, 30, 960, 720, 42.4), "wrote clip.mp4: 301 frames, 10.03 s, 960x720 at 30 fps, in 42 s");
    EXPECT_EQ(sequenceSummary("out", 1, 60, 64, 48, 0.84), "wrote out: 1 frame, 0.02 s, 64x48 at 60 fps, in 0.8 s");
    std::vector<StillRequest> stills(2);
    // The summary shows the time as this text, not as a number it formats.
    stills[0].seconds = "57";
    stills[0].file = "europe.png";
    stills[1].seconds = "70";
    stills[1].file = "accent.png";
    EXPECT_EQ(stillsSummary(stills, 960, 720, 1.23), "wrote europe.png (57 s), accent.png (70 s): 960x720, in 1.2 s");
    EXPECT_EQ(elapsedText(756.2), "12 min 36 s");
}

// Frame k lies at k × 1000 / fps, cut to whole milliseconds, and both ends of the range count. At
// 60 fps the frames are at 0, 16, 33, 50, 66 and 83 ms, so 0 to 99 holds six, 17 to 33 only the
// one at 33, and 17 to 32 none. Rounding to 17 instead would break the last two. A reversed range
// counts zero.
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

// Only a decreasing time is refused; equal ones both stay in the list, each with its own file.
TEST(CaptureOptions, StillsAtTheSameTimeAreAllowed) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "1", "a.png", "--still", "1.0", "b.png"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.stills.size(), 2u);
}

TEST(ProgressLine, ShowsFramesRateAndTimeLeft) {
    char line[160];
    formatProgress(line, sizeof line, 30, 120, 2.0);
    // 30 of 120 fills 7.5 of the 30 cells, cut to 7. The rate is 30 frames / 2 s = 15 fps, and the
    // 90 frames left take 6 s.
    EXPECT_EQ(std::string(line), "[#######.......................] 30/120 frames  15.0 fps  0:06 left");
    formatProgress(line, sizeof line, 42, 0, 3.0);
    // A total of 0 means the end is not known, so there is no bar and no time left.
    EXPECT_EQ(std::string(line), "42 frames  14.0 fps");
    formatProgress(line, sizeof line, 200, 120, 10.0);
    // The count shown stops at the total, but the rate still uses all 200 frames: 200 / 10 s = 20
    // fps.
    EXPECT_EQ(std::string(line), "[##############################] 120/120 frames  20.0 fps  0:00 left");
    // The rate counts only the frames timed since the first one.
    formatProgress(line, sizeof line, 61, 121, 2.0, 60);
    // The last argument is the number of frames timed: 60 / 2 s = 30 fps, where all 61 would give
    // 30.5.
    EXPECT_EQ(std::string(line), "[###############...............] 61/121 frames  30.0 fps  0:02 left");
}

}  // namespace
