// The command line of lumaret-preview.
#include <gtest/gtest.h>

#include "preview/PreviewOptions.h"

// An empty argument list shows the defaults. One list then gives the options that take a value,
// with the folder in the middle, so the folder is found by not belonging to an option, not by its
// position.
TEST(PreviewOptions, ReadsTheShowFolderAndEachOption) {
    const ParsedPreviewOptions none = parsePreviewOptions({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_EQ(none.options.folder, ".");
    // Unset differs from 0, which would be a start time asked for.
    EXPECT_FALSE(none.options.startMS);
    EXPECT_EQ(none.options.width, 960);
    // Zero means no tempo was given; the test below has `--bpm 0` refused, so the two cannot be
    // confused.
    EXPECT_EQ(none.options.bpm, 0);
    EXPECT_EQ(none.options.scale.kind, StageScaleRequest::Kind::Auto);

    const ParsedPreviewOptions all =
        parsePreviewOptions({"--start", "57.5", "shows/mine/data", "--loop", "64", "48.25", "--size", "640x480", "--bpm", "120",
                             "--scale", "1.5"});
    ASSERT_TRUE(all.error.empty()) << all.error;
    EXPECT_EQ(all.options.folder, "shows/mine/data");
    // Seconds on the command line become whole milliseconds: 57.5 gives 57500.
    EXPECT_EQ(all.options.startMS, 57500);
    EXPECT_EQ(all.options.loopFromMS, 48250);  // either order
    EXPECT_EQ(all.options.loopToMS, 64000);
    EXPECT_EQ(all.options.width, 640);
    EXPECT_EQ(all.options.height, 480);
    EXPECT_EQ(all.options.bpm, 120);
    EXPECT_EQ(all.options.scale.kind, StageScaleRequest::Kind::Fixed);
    EXPECT_EQ(all.options.scale.value, 1.5f);
    EXPECT_EQ(parsePreviewOptions({"--scale", "native"}).options.scale.kind, StageScaleRequest::Kind::Native);
    EXPECT_TRUE(parsePreviewOptions({"--help"}).helpRequested);
}

TEST(PreviewOptions, RefusesWhatItCannotUse) {
    // Values are missing, negative, not numbers, out of range or badly shaped; a loop from 3 to 3
    // has no length, and a second folder is one too many.
    const std::vector<std::vector<std::string>> wrong = {
        {"--start"}, {"--start", "-1"}, {"--start", "nan"}, {"--start", "1e9"}, {"--loop", "3"},
        {"--loop", "3", "3"}, {"--size", "960"}, {"--size", "10x10"}, {"--bpm", "0"}, {"--bpm", "fast"},
        {"--fullscreen"}, {"one", "two"}, {"--scale"}, {"--scale", "0.5"}, {"--scale", "sharp"},
    };
    for (const auto& arguments : wrong) {
        const ParsedPreviewOptions parsed = parsePreviewOptions(arguments);
        EXPECT_FALSE(parsed.error.empty()) << arguments.front() << (arguments.size() > 1 ? " " + arguments[1] : "");
    }
    EXPECT_NE(previewUsage().find("Page Up"), std::string::npos) << "the usage lists the keys";
}
