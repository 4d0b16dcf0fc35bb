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
#include "toolkit/gl/ofRenderTarget.h"
#include "type/VectorFont.h"

// The checker reads a show of its own and drops it: whatever the process-wide names pointed at before, they still do.
TEST(ScriptCheck, LoadsTheShowWithoutGraphicsAndLeavesTheShowOnScreenAlone) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    const auto before = std::filesystem::current_path();
    const CheckReport report = checkDataFolder(folder.path());
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(report.configFound);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_FALSE(ofGraphicsReady());
    EXPECT_EQ(report.summary.scenes, 1u);
    EXPECT_EQ(report.summary.musicFile, "audio/music.wav");
    EXPECT_TRUE(report.summary.musicLoaded);
    EXPECT_EQ(vectorFont, nullptr);
    EXPECT_EQ(imageLibrary, nullptr);
    EXPECT_EQ(markerSet, nullptr);
    EXPECT_EQ(sceneList, nullptr);
}

// The stores hold the script as the production would play it: a scene that fails is not there, although its
// objects are checked.
TEST(ScriptCheck, KeepsTheScriptAsTheProductionWouldPlayIt) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "flight_without_marker.xml");
    const CheckReport report = checkDataFolder(folder.path());
    EXPECT_EQ(report.summary.scenes, 0u);
    ASSERT_EQ(report.findings.size(), 2u);
    EXPECT_EQ(report.findings[1].line, 12);
}

// What another program (a preview) reads: every finding with its file, line, severity and text.
TEST(ScriptCheck, FindingsCarryFileLineSeverityAndText) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "image_line_unreadable.xml");
    const CheckReport report = checkDataFolder(folder.path() / "data");
    EXPECT_EQ(report.showFolder, folder.path());
    ASSERT_EQ(report.findings.size(), 2u);
    const std::string data = (folder.path() / "data").string();
    EXPECT_EQ(report.findings[0].file, data + "/config.xml");
    EXPECT_EQ(report.findings[0].line, 3);
    EXPECT_EQ(report.findings[0].severity, Severity::Warning);
    EXPECT_EQ(report.findings[1].file, data + "/images/cut_short.vec");
    EXPECT_EQ(report.findings[1].line, 4);
    EXPECT_EQ(report.findings[1].message.rfind("line \"bs(10 ,10,0)\" is not a point", 0), 0u);
    EXPECT_EQ(report.count(Severity::Warning), 2u);
    EXPECT_EQ(report.count(Severity::Error), 0u);
}

// A working directory removed under the caller is no reason to fail: the folder given by its full path is checked.
TEST(ScriptCheck, ChecksFromAWorkingDirectoryThatNoLongerExists) {
    ScratchFolder show;
    assembleCheckFolder(show.path(), "gap.xml");
    const auto before = std::filesystem::current_path();
    ScratchFolder gone;
    const std::filesystem::path removed = gone.path() / "removed";
    std::filesystem::create_directory(removed);
    std::filesystem::current_path(removed);
    std::filesystem::remove(removed);
    CheckReport report;
    EXPECT_NO_THROW(report = checkDataFolder(show.path()));
    std::filesystem::current_path(before);
    EXPECT_TRUE(report.configFound);
    EXPECT_EQ(checkExitStatus(report), 2);
}

TEST(ScriptCheck, ExitStatusTellsNothingWarningsErrorsOrNoConfiguration) {
    const Finding warning{"data/config.xml", 3, Severity::Warning, "w"};
    const Finding error{"data/config.xml", 5, Severity::Error, "e"};
    auto report = [](bool found, std::vector<Finding> findings) {
        CheckReport r;
        r.configFound = found;
        r.findings = std::move(findings);
        return r;
    };
    EXPECT_EQ(checkExitStatus(report(false, {})), 3);
    EXPECT_EQ(checkExitStatus(report(true, {})), 0);
    EXPECT_EQ(checkExitStatus(report(true, {warning})), 1);
    EXPECT_EQ(checkExitStatus(report(true, {error, warning})), 2);
}

TEST(ScriptCheck, WritesOneFindingALineTheCountOrTheSummary) {
    CheckReport report;
    report.configFound = true;
    report.showFolder = "bin";
    report.summary = {8, 98, "audio/music.mp3", true, 100};
    auto written = [](const CheckReport& r, bool quiet) {
        std::FILE* out = std::tmpfile();
        if (!out) return std::string("no temporary file");
        writeCheckReport(r, quiet, out);
        std::rewind(out);
        char text[512] = {};
        const size_t length = std::fread(text, 1, sizeof text - 1, out);
        std::fclose(out);
        return std::string(text, length);
    };
    EXPECT_EQ(written(report, false), "bin/data/config.xml: 8 scenes, 98 s, music \"audio/music.mp3\" (100 s): "
                                      "nothing to report\n");
    EXPECT_EQ(written(report, true), "0\n");
    report.findings = {{"bin/data/config.xml", 0, Severity::Error, "whole"},
                       {"bin/data/images/a.vec", 7, Severity::Warning, "seven"}};
    EXPECT_EQ(written(report, false), "bin/data/config.xml: error: whole\nbin/data/images/a.vec:7: warning: seven\n");
    EXPECT_EQ(written(report, true), "2\n");
}
