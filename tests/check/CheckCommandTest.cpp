// lumaret-check as a command: where it looks, what it prints, how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "check/CheckRun.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(CheckCommand, ExitsWithTwoWhenTheFolderHasNoConfiguration) {
    ScratchFolder empty;
    ScratchFolder configIsAFolder;
    fs::create_directories(configIsAFolder.path() / "data" / "config.xml");
    for (const fs::path& folder : {empty.path(), empty.path() / "missing", configIsAFolder.path()}) {
        const ProgramRun run = runProgram(checkProgram(), {folder.string()});
        EXPECT_EQ(run.exitStatus, 2) << folder;
        EXPECT_EQ(run.out, "") << folder;
        EXPECT_EQ(run.err, "lumaret-check: " + folder.string() + " has no data/config.xml\n");
    }
}

TEST(CheckCommand, ReadsTheWorkingDirectoryWhenNoFolderIsGiven) {
    ScratchFolder clean;
    assembleCheckFolder(clean.path(), "");
    ScratchFolder faulty;
    assembleCheckFolder(faulty.path(), "colour_case.xml");
    EXPECT_EQ(runProgram(checkProgram(), {}, clean.path()).exitStatus, 0);
    const ProgramRun run = runProgram(checkProgram(), {}, faulty.path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out.rfind("config.xml:11: warning: colour \"Yellow\"", 0), 0u) << run.out;
    EXPECT_EQ(runProgram(checkProgram(), {}, faulty.path() / "data").exitStatus, 2);
}

TEST(CheckCommand, QuietPrintsOnlyTheCount) {
    ScratchFolder clean;
    assembleCheckFolder(clean.path(), "");
    ScratchFolder faulty;
    assembleCheckFolder(faulty.path(), "text_missing.xml");
    struct Case {
        fs::path folder;
        std::string out;
        int exitStatus;
    };
    for (const Case& c : {Case{clean.path(), "0\n", 0}, Case{faulty.path(), "2\n", 1}}) {
        for (const char* option : {"--quiet", "-q"}) {
            const ProgramRun run = runProgram(checkProgram(), {option, c.folder.string()});
            EXPECT_EQ(run.out, c.out) << option;
            EXPECT_EQ(run.exitStatus, c.exitStatus) << option;
        }
    }
    const ProgramRun after = runProgram(checkProgram(), {faulty.path().string(), "--quiet"});
    EXPECT_EQ(after.out, "2\n");
}

TEST(CheckCommand, RefusesWhatItDoesNotUnderstand) {
    ScratchFolder clean;
    assembleCheckFolder(clean.path(), "");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, {clean.path().string(), clean.path().string()}}) {
        const ProgramRun run = runProgram(checkProgram(), arguments);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: lumaret-check [--quiet] [DIR]"), std::string::npos) << run.err;
    }
    const ProgramRun help = runProgram(checkProgram(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind("usage: lumaret-check", 0), 0u);
}

// Loading never touches GL or a display: the checker runs with no environment at all.
TEST(CheckCommand, NeedsNoDisplayNorEnvironment) {
    ScratchFolder clean;
    assembleCheckFolder(clean.path(), "");
    const std::vector<std::string> noEnvironment;
    const ProgramRun run = runProgram(checkProgram(), {clean.path().string()}, {}, &noEnvironment);
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// A document that does not parse: the production's notice goes where parsing failed, its consequences (every
// section missing, so no scene) to the document as a whole, and the lines come out sorted.
TEST(CheckCommand, ReportsADocumentThatDoesNotParseAtItsFaultyLine) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    std::ofstream(folder.path() / "data" / "config.xml")
        << "<images>\n</images>\n<scenes>\n  <scene startTime=\"0\" length=\"10\">\n  </scen>\n</scenes>\n";
    const ProgramRun run = runProgram(checkProgram(), {folder.path().string()});
    EXPECT_EQ(run.exitStatus, 1);
    const std::string expectedStart =
        "config.xml:0: warning: pushTag - <images> tag not found\n"
        "config.xml:0: warning: pushTag - <markers> tag not found\n"
        "config.xml:0: warning: pushTag - <scenes> tag not found\n"
        "config.xml:0: warning: pushTag - <appSettings> tag not found\n"
        "config.xml:0: warning: ofFmodSoundPlayer: Could not load sound file data/audio/music.mp3\n"
        "config.xml:0: warning: the script has no scene that plays: the show ends at once\n"
        "config.xml:4: warning: ofxXmlSettings: could not read 'data/config.xml': ";
    EXPECT_EQ(run.out.substr(0, expectedStart.size()), expectedStart) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7) << run.out;
}

// Content text never breaks a finding's line: a type with a line feed in it is printed escaped.
TEST(CheckCommand, KeepsEveryFindingOnOneLine) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    std::ofstream(folder.path() / "data" / "config.xml")
        << "<images><image name=\"square\" filename=\"images/square.vec\"/></images>\n"
           "<markers><marker name=\"Home\"/></markers>\n"
           "<scenes><scene startTime=\"0\" length=\"10\">\n"
           "<object type=\"image\" image=\"square\" baseMarker=\"Home\"/>\n"
           "<object type=\"te&#10;xt\" colour=\"re&#9;d\"/>\n"
           "</scene></scenes>\n"
           "<appSettings><misc audioFilename=\"audio/music.wav\"/></appSettings>\n";
    const ProgramRun run = runProgram(checkProgram(), {folder.path().string()});
    EXPECT_EQ(run.out, "config.xml:5: warning: Unknown scene object 'te\\x0Axt', ignoring\n");
    EXPECT_EQ(run.exitStatus, 1);
}

// The production as shipped checks clean: every finding here is something the show would silently forgive.
TEST(CheckCommand, TheShippedProductionChecksClean) {
    const ProgramRun run = runProgram(checkProgram(), {LUMARET_BIN_DIR});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}
