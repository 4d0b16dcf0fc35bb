// The capture tool in-process on tiny scripts: stills, frame sequences, the clock, the end of the run and
// its exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/PostProcessing.h"
#include "capture/CaptureTool.h"
#include "capture/PngReadSupport.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string errors;
    std::string out;
};

std::string drain(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

ToolRun capture(const std::vector<std::string>& arguments) {
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    LogCapture log;
    int status = runCaptureTool(arguments, out, errors);
    return {status, drain(errors), drain(out)};
}

std::vector<std::string> framesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CaptureTool, WritesStillsAsRgbPngOfTheWindowSize) {
    AppDataFolder data("cross.xml");
    ToolRun run = capture({"--still", "0", "first.png", "--still", "0.05", "later.png", "--size", "1280x1024"});
    EXPECT_EQ(run.status, 0) << run.errors;
    for (const char* name : {"first.png", "later.png"}) {
        Picture still = readPng(name);
        ASSERT_EQ(still.width, 1280) << name;
        ASSERT_EQ(still.height, 1024) << name;
        // The stage is scaled 4:3 into the window below a 32-row bar: stage (110, 120) lands near (147, 192).
        // The border grey is set by the first draw, so the bars show it from the second frame on.
        if (std::string(name) == "later.png") {
            EXPECT_EQ(still.at(640, 10), (Rgb{25, 25, 25}));
        }
        EXPECT_GT(still.at(147, 32 + 160).r, 100) << name;
        EXPECT_EQ(still.at(147, 32 + 160).g, 0) << name;
        EXPECT_EQ(still.at(640, 800), (Rgb{0, 0, 0})) << name;
    }
}

TEST(CaptureTool, StillThatTheScriptDoesNotReachIsNamedAndFails) {
    AppDataFolder data("short.xml");
    ToolRun run = capture({"--still", "0.05", "in.png", "--still", "0.5", "late.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(fs::exists("in.png"));
    EXPECT_FALSE(fs::exists("late.png"));
    EXPECT_NE(run.errors.find("0.5"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("late.png"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("in.png"), std::string::npos) << run.errors;
}

TEST(CaptureTool, WrongOptionsPrintTheUsageAndExitTwo) {
    AppDataFolder data("cross.xml");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--size", "big"}, {"--still", "3", "a.png", "--still", "1", "b.png"}, {"--bogus"}}) {
        ToolRun run = capture(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("usage: lumaret-capture"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists("a.png"));
}

TEST(CaptureTool, FrameSequenceFollowsTheFrameClockUntilTheScriptEnds) {
    struct Case {
        std::vector<std::string> range;
        size_t frames;
    };
    // short.xml runs while the script time is below 0.1 s: frames at 0, 16, 33, 50, 66 and 83 ms.
    for (const Case& c : {Case{{}, 6}, Case{{"--to", "0.05"}, 4}, Case{{"--from", "0.03", "--to", "0.06"}, 2},
                          Case{{"--from", "0.06"}, 2}}) {
        AppDataFolder data("short.xml");
        std::vector<std::string> arguments = {"--frames", "seq", "--size", "320x240"};
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        ToolRun run = capture(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        std::vector<std::string> names = framesIn("seq");
        ASSERT_EQ(names.size(), c.frames);
        for (size_t i = 0; i < names.size(); ++i) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "frame-%06zu.png", i);
            EXPECT_EQ(names[i], expected);
        }
        EXPECT_EQ(readPng("seq/" + names.front()).width, 320);
    }
}

TEST(CaptureTool, StillOnTheFrameGridIsThatFrame) {
    AppDataFolder data("shaking.xml", {}, true);
    ToolRun run = capture({"--still", "0.05", "still.png", "--frames", "seq", "--to", "0.07", "--size", "320x240"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(framesIn("seq").size(), 5u);  // 0, 16, 33, 50, 66 ms
    Picture still = readPng("still.png");
    Picture gridFrame = readPng("seq/frame-000003.png");
    ASSERT_GT(still.width, 0);
    EXPECT_TRUE(still.rgb == gridFrame.rgb);
    EXPECT_FALSE(still.rgb == readPng("seq/frame-000002.png").rgb);
}

TEST(CaptureTool, StillBetweenGridFramesIsAnExtraFrameOutsideTheSequence) {
    AppDataFolder data("cross.xml");
    ToolRun run = capture({"--still", "0.025", "between.png", "--frames", "seq", "--to", "0.05", "--size", "160x120"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(framesIn("seq").size(), 4u);  // 0, 16, 33 and 50 ms; the still at 25 ms is not one of them
    EXPECT_EQ(readPng("between.png").width, 160);
}

TEST(CaptureTool, FramesDrawnWithoutTheChainLeaveTheWrittenOnesUnchanged) {
    // The still at 0.1 s follows six frames that are not written (scene pass only); the sequence draws all
    // seven through the whole chain. The shaking camera makes every frame depend on the ones before.
    AppDataFolder data("shaking.xml", {}, true);
    ASSERT_EQ(capture({"--still", "0.1", "alone.png", "--size", "320x240"}).status, 0);
    ASSERT_EQ(capture({"--frames", "seq", "--to", "0.1", "--size", "320x240"}).status, 0);
    ASSERT_EQ(framesIn("seq").size(), 7u);
    EXPECT_TRUE(readPng("alone.png").rgb == readPng("seq/frame-000006.png").rgb);
    EXPECT_TRUE(isPostProcessingEnabled());
}

TEST(CaptureTool, TwoCapturesAreIdentical) {
    AppDataFolder data("shaking.xml", {}, true);
    ASSERT_EQ(capture({"--still", "0.1", "one.png", "--size", "320x240"}).status, 0);
    ASSERT_EQ(capture({"--still", "0.1", "two.png", "--size", "320x240"}).status, 0);
    EXPECT_TRUE(readPng("one.png").rgb == readPng("two.png").rgb);
}

TEST(CaptureTool, UnwritableStillFails) {
    AppDataFolder data("cross.xml");
    ToolRun run = capture({"--still", "0", "no/such/folder/still.png", "--size", "64x48"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("no/such/folder/still.png"), std::string::npos) << run.errors;
}

}  // namespace
