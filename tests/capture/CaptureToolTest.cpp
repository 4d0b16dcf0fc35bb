// The capture tool in-process on tiny scripts: stills, frame sequences, the clock, the end of the show, the show's
// folder, what it tells before and after rendering, and its exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "app/AppRunSupport.h"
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

TEST(CaptureTool, TimesPastTheEndOfTheShowAreToldBeforeAnythingIsRendered) {
    struct Case {
        const char* config;
        std::vector<std::string> arguments;
        int status;
        std::string message;
        size_t frames;  // in seq/
    };
    // short.xml runs while the script time is below 0.1 s; late_start.xml has nothing at 0 s.
    const Case cases[] = {
        {"short.xml", {"--still", "0.05", "in.png", "--still", "0.5", "late.png"}, 1,
         "lumaret-capture: still at 0.5 s (late.png) is past the end: the show runs 0.1 s\n", 0},
        {"short.xml", {"--frames", "seq", "--from", "0.2"}, 1,
         "lumaret-capture: --from 0.2 is past the end: the show runs 0.1 s\n", 0},
        {"late_start.xml", {"--still", "0", "in.png"}, 1,
         "lumaret-capture: still at 0 s (in.png) is past the end: the show ends at once (no scene is active at 0 s)\n", 0},
        // The frames nearest are at 83 and 100 ms, and 100 ms is past the end.
        {"short.xml", {"--frames", "seq", "--from", "0.09", "--to", "0.1"}, 1,
         "lumaret-capture: --from 0.09 --to 0.1 is shorter than one frame at 60 fps before the end: the show runs 0.1 s\n", 0},
        // Frames at 50, 66 and 83 ms; the run stops at the end, as it says.
        {"short.xml", {"--frames", "seq", "--from", "0.05", "--to", "5"}, 0,
         "lumaret-capture: --to 5 is past the end: the show runs 0.1 s, so the frames stop there\n", 3},
    };
    for (const Case& c : cases) {
        AppDataFolder data(c.config);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--size", "64x48"});
        ToolRun run = capture(arguments);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // A capture that fails here renders nothing: no still, no frame.
        EXPECT_FALSE(fs::exists("in.png")) << c.message;
        EXPECT_EQ(framesIn("seq").size(), c.frames) << c.message;
    }
}

TEST(CaptureTool, WrongOptionsPrintTheUsageAndExitTwo) {
    AppDataFolder data("cross.xml");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--size", "big"}, {"--still", "3", "a.png", "--still", "1", "b.png"}, {"--bogus"},
          // Nothing to write: the whole show would run for nothing.
          {}, {"--size", "64x48", "--fps", "10"}}) {
        ToolRun run = capture(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("usage: lumaret-capture"), std::string::npos);
    }
    EXPECT_NE(capture({}).errors.find("lumaret-capture: nothing to write: give --still, --frames or --video\n"),
              std::string::npos);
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

TEST(CaptureTool, StillBetweenGridFramesLeavesTheGridAsARunWithoutIt) {
    // The shaking camera draws random numbers in every frame; the still at 25 ms is drawn between the frames at
    // 16 and 33 ms, and the frames after it must not see the numbers it drew.
    AppDataFolder data("shaking.xml", {}, true);
    ASSERT_EQ(capture({"--frames", "plain", "--to", "0.1", "--size", "160x120"}).status, 0);
    ASSERT_EQ(capture({"--still", "0.025", "between.png", "--frames", "with", "--to", "0.1", "--size", "160x120"}).status, 0);
    const std::vector<std::string> names = framesIn("plain");
    ASSERT_EQ(names.size(), 7u);
    ASSERT_EQ(framesIn("with"), names);
    for (const std::string& name : names)
        EXPECT_TRUE(readPng("plain/" + name).rgb == readPng("with/" + name).rgb) << name;
    // The still itself is the one a capture of it alone writes.
    ASSERT_EQ(capture({"--still", "0.025", "alone.png", "--size", "160x120"}).status, 0);
    EXPECT_TRUE(readPng("between.png").rgb == readPng("alone.png").rgb);
    EXPECT_FALSE(readPng("between.png").rgb == readPng("plain/frame-000001.png").rgb);
}

TEST(CaptureTool, StillAfterAShakeEqualsTheFrameOfAFullRun) {
    // The still at 0.1 s follows six frames stepped without their picture; the sequence draws all seven. The
    // shaking camera draws random numbers in every frame, so every frame depends on the ones before.
    AppDataFolder data("shaking.xml", {}, true);
    ASSERT_EQ(capture({"--still", "0.1", "alone.png", "--size", "320x240"}).status, 0);
    ASSERT_EQ(capture({"--frames", "seq", "--to", "0.1", "--size", "320x240"}).status, 0);
    ASSERT_EQ(framesIn("seq").size(), 7u);
    EXPECT_TRUE(readPng("alone.png").rgb == readPng("seq/frame-000006.png").rgb);
    EXPECT_FALSE(readPng("alone.png").rgb == readPng("seq/frame-000005.png").rgb);
}

TEST(CaptureTool, FramesWithoutPictureLeaveTheColourOfTheOutputStep) {
    // Without its program the combine pass draws its quadrilateral in the current colour. At 1 s nothing in the
    // scene sets one, so it is what the frame before left: white from the output step, in the production as
    // in a full sequence; the red of the text drawn until 0.5 s must not survive the frames stepped unseen.
    PassShaders shaders;
    shaders.combine = "";
    AppDataFolder data("colour_left.xml", shaders);
    ASSERT_EQ(capture({"--still", "1", "still.png", "--fps", "10", "--size", "160x120"}).status, 0);
    ASSERT_EQ(capture({"--frames", "seq", "--to", "1", "--fps", "10", "--size", "160x120"}).status, 0);
    ASSERT_EQ(framesIn("seq").size(), 11u);
    const Picture still = readPng("still.png");
    EXPECT_EQ(still.at(80, 60), (Rgb{255, 255, 255}));
    EXPECT_TRUE(still.rgb == readPng("seq/frame-000010.png").rgb);
}

TEST(CaptureTool, TwoCapturesAreIdentical) {
    AppDataFolder data("shaking.xml", {}, true);
    ASSERT_EQ(capture({"--still", "0.1", "one.png", "--size", "320x240"}).status, 0);
    ASSERT_EQ(capture({"--still", "0.1", "two.png", "--size", "320x240"}).status, 0);
    EXPECT_TRUE(readPng("one.png").rgb == readPng("two.png").rgb);
}

TEST(CaptureTool, FilesThatCannotBeWrittenSayWhyInOneLine) {
    // The reasons as this system gives them.
    const std::string noFolder = std::strerror(ENOENT);
    errno = 0;
    const int made = mkdir("/proc/nope", 0755);
    const std::string procReason = std::strerror(made == 0 ? 0 : errno);
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"--still", "0", "no/such/folder/still.png"}, "could not write no/such/folder/still.png: " + noFolder},
        {{"--still", "0", "/dev/full"}, "could not write /dev/full: " + std::string(std::strerror(ENOSPC))},
        {{"--frames", "/proc/nope", "--to", "0.05"}, "could not create the folder /proc/nope: " + procReason},
    };
    for (const Case& c : cases) {
        AppDataFolder data("cross.xml");
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--size", "64x48"});
        ToolRun run = capture(arguments);
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_NE(run.errors.find("lumaret-capture: " + c.line + "\n"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("could not", run.errors.find("could not") + 1), std::string::npos) << run.errors;
    }
}

TEST(CaptureTool, ShowFolderIsTheFolderHoldingDataOrDataItself) {
    AppDataFolder data("cross.xml");
    const fs::path show = fs::current_path();
    ScratchFolder elsewhere(true);
    for (const std::string& dir : {show.string(), (show / "data").string(), (show / "data/").string()}) {
        fs::remove("still.png");
        ToolRun run = capture({"--dir", dir, "--still", "0", "still.png", "--size", "64x48"});
        EXPECT_EQ(run.status, 0) << dir << ": " << run.errors;
        // Names to write are taken from where the tool was started, which is where it leaves the caller.
        EXPECT_EQ(readPng("still.png").width, 64) << dir;
        EXPECT_FALSE(fs::exists(show / "still.png")) << dir;
        EXPECT_EQ(fs::current_path(), elsewhere.path()) << dir;
    }
}

TEST(CaptureTool, FolderWithoutAShowSaysWhereToRunFrom) {
    ScratchFolder empty(true);
    const std::string here = fs::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"--still", "0", "a.png"},
         "lumaret-capture: no data/config.xml in " + here + ": run from the folder that holds data/, or give --dir DIR\n"},
        {{"--dir", "elsewhere", "--still", "0", "a.png"},
         "lumaret-capture: no data/config.xml in elsewhere: run from the folder that holds data/, or give --dir DIR\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = capture(c.arguments);
        EXPECT_EQ(run.status, 2);
        // Said at once, and nothing else: no shader errors, no still "not reached".
        EXPECT_EQ(run.errors, c.line);
        EXPECT_FALSE(fs::exists("a.png"));
    }
}

TEST(CaptureTool, SuccessEndsWithOneSummaryLinePerOutput) {
    AppDataFolder data("short.xml");
    ToolRun frames = capture({"--frames", "seq", "--size", "320x240"});
    ASSERT_EQ(frames.status, 0) << frames.errors;
    EXPECT_NE(frames.errors.find("\nwrote seq: 6 frames, 0.10 s, 320x240 at 60 fps, in "), std::string::npos) << frames.errors;
    ToolRun stills = capture({"--still", "0", "a.png", "--still", "0.05", "b.png", "--size", "64x48"});
    ASSERT_EQ(stills.status, 0) << stills.errors;
    EXPECT_NE(stills.errors.find("\nwrote a.png (0 s), b.png (0.05 s): 64x48, in "), std::string::npos) << stills.errors;
}

TEST(CaptureTool, CheckerFindingsComeBeforeTheRender) {
    AppDataFolder data("cross.xml");
    // Three unknown objects besides the four findings every pipeline fixture has (no images, markers, settings
    // or music).
    std::string config = readWholeFile("data/config.xml");
    config.replace(config.find("</scene>"), 8,
                   "<object type=\"txet\"/><object type=\"imgae\"/><object type=\"shaek\"/></scene>");
    std::ofstream("data/config.xml", std::ios::trunc) << config;
    ToolRun run = capture({"--still", "0", "a.png", "--size", "64x48"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const size_t header =
        run.errors.find("lumaret-capture: lumaret-check finds 7 warnings in this show; the first 5:\n");
    ASSERT_NE(header, std::string::npos) << run.errors;
    // The first five, indented, as lumaret-check prints them; then the render and its summary.
    size_t at = run.errors.find('\n', header);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(run.errors.compare(at + 1, 2, "  "), 0) << run.errors;
        EXPECT_NE(run.errors.substr(at, run.errors.find('\n', at + 1) - at).find("config.xml:"), std::string::npos);
        at = run.errors.find('\n', at + 1);
    }
    EXPECT_NE(run.errors.compare(at + 1, 2, "  "), 0) << run.errors;
    EXPECT_LT(at, run.errors.find("wrote a.png"));
}

}  // namespace
