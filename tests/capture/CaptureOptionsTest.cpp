// The capture tool's command line and its progress line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureOptions.h"
#include "capture/ProgressBar.h"

namespace {

TEST(CaptureOptions, DefaultsWithoutArguments) {
    ParsedOptions parsed = parseCaptureOptions({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.width, 960);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_FALSE(parsed.options.fromMS.has_value());
    EXPECT_FALSE(parsed.options.toMS.has_value());
    EXPECT_TRUE(parsed.options.stills.empty());
    EXPECT_EQ(parsed.options.framesDirectory, "");
}

TEST(CaptureOptions, ReadsEveryOption) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "0.29", "a.png", "--still", "12", "b.png", "--size",
                                                "1920x1080", "--fps", "30", "--from", "1.5", "--to", "20",
                                                "--frames", "out"});
    ASSERT_EQ(parsed.error, "");
    const CaptureOptions& o = parsed.options;
    ASSERT_EQ(o.stills.size(), 2u);
    EXPECT_EQ(o.stills[0].timeMS, 290);  // nearest millisecond, not 289 from 0.29 × 1000 in binary
    EXPECT_EQ(o.stills[0].file, "a.png");
    EXPECT_EQ(o.stills[1].timeMS, 12000);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.fromMS, 1500);
    EXPECT_EQ(o.toMS, 20000);
    EXPECT_EQ(o.framesDirectory, "out");
}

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

TEST(CaptureOptions, StillsAtTheSameTimeAreAllowed) {
    ParsedOptions parsed = parseCaptureOptions({"--still", "1", "a.png", "--still", "1.0", "b.png"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.stills.size(), 2u);
}

TEST(ProgressLine, ShowsFramesRateAndTimeLeft) {
    char line[160];
    formatProgress(line, sizeof line, 30, 120, 2.0);
    EXPECT_EQ(std::string(line), "[#######.......................] 30/120 frames  15.0 fps  0:06 left");
    formatProgress(line, sizeof line, 42, 0, 3.0);
    EXPECT_EQ(std::string(line), "42 frames  14.0 fps");
    formatProgress(line, sizeof line, 200, 120, 10.0);
    EXPECT_EQ(std::string(line), "[##############################] 120/120 frames  20.0 fps  0:00 left");
    // The rate counts only the frames timed since the first one.
    formatProgress(line, sizeof line, 61, 121, 2.0, 60);
    EXPECT_EQ(std::string(line), "[###############...............] 61/121 frames  30.0 fps  0:02 left");
}

}  // namespace
