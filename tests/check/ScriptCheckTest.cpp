// The check run in-process: what it leaves behind, and how a report turns into an exit status and output.
#include "check/ScriptCheck.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/ProcessState.h"
#include "check/CheckRun.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "support/TestSupport.h"
#include "timeline/SceneList.h"
#include "toolkit/ofRenderTarget.h"

TEST(ScriptCheck, LoadsTheShowIntoTheProductionsStoresWithoutGraphics) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    const auto before = std::filesystem::current_path();
    const CheckReport report = checkDataFolder(folder.path());
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(report.configFound);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_FALSE(ofGraphicsReady());
    EXPECT_EQ(imageLibrary->size(), 1u);
    EXPECT_EQ(markerSet->size(), 2u);
    ASSERT_EQ(sceneList->scenes.size(), 1u);
    EXPECT_EQ(sceneList->scenes[0]->objects.size(), 2u);
    EXPECT_EQ(audioFilename, "audio/music.wav");
}

// The stores hold the script as the production would play it: a scene that fails is not there, although its
// objects are checked.
TEST(ScriptCheck, KeepsTheScriptAsTheProductionWouldPlayIt) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "flight_without_marker.xml");
    const CheckReport report = checkDataFolder(folder.path());
    EXPECT_TRUE(sceneList->scenes.empty());
    ASSERT_EQ(report.findings.size(), 2u);
    EXPECT_EQ(report.findings[1].line, 12);
}

TEST(ScriptCheck, ExitStatusTellsNothingFindingsOrNoConfiguration) {
    EXPECT_EQ(checkExitStatus(CheckReport{false, {}}), 2);
    EXPECT_EQ(checkExitStatus(CheckReport{true, {}}), 0);
    EXPECT_EQ(checkExitStatus(CheckReport{true, {{3, "x"}}}), 1);
}

TEST(ScriptCheck, WritesOneFindingALineOrTheCount) {
    const CheckReport report{true, {{0, "whole"}, {7, "seven"}}};
    for (bool quiet : {false, true}) {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        writeCheckReport(report, quiet, out);
        std::rewind(out);
        char text[256] = {};
        const size_t length = std::fread(text, 1, sizeof text - 1, out);
        std::fclose(out);
        EXPECT_EQ(std::string(text, length),
                  quiet ? "2\n" : "config.xml:0: warning: whole\nconfig.xml:7: warning: seven\n");
    }
}
