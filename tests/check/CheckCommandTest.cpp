// lumaret-check as a command: where it looks, what it prints, how it exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "check/CheckRun.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

TEST(CheckCommand, ExitsWithThreeWhenTheFolderHasNoConfiguration) {
    ScratchFolder empty;
    ScratchFolder configIsAFolder;
    fs::create_directories(configIsAFolder.path() / "data" / "config.xml");
    for (const fs::path& folder : {empty.path(), empty.path() / "missing", configIsAFolder.path()}) {
        const ProgramRun run = runProgram(checkProgram(), {folder.string()});
        EXPECT_EQ(run.exitStatus, 3) << folder;
        EXPECT_EQ(run.out, "") << folder;
        EXPECT_EQ(run.err, "lumaret-check: error: no data/config.xml in " + folder.string() +
                               ": run from the folder that holds data/, or give the show's folder\n");
    }
}

// The show's folder in either form, given or as the working directory; findings name the files from where the
// command was given ("show/data/config.xml:11"), whichever form named the folder.
TEST(CheckCommand, TakesTheShowFolderOrItsDataFolderAndNamesTheRealPath) {
    ScratchFolder place;
    assembleCheckFolder(place.path() / "show", "colour_case.xml");
    const std::string finding = "data/config.xml:11: warning: colour \"Yellow\"";
    struct Case {
        std::vector<std::string> arguments;
        fs::path workingDirectory;
        std::string start;
    };
    const Case cases[] = {
        {{"show"}, place.path(), "show/" + finding},
        {{"show/data"}, place.path(), "show/" + finding},
        {{"show/data/"}, place.path(), "show/" + finding},
        {{}, place.path() / "show", finding},
        {{(place.path() / "show" / "data").string()}, {}, (place.path() / "show").string() + "/" + finding},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(checkProgram(), c.arguments, c.workingDirectory);
        EXPECT_EQ(run.exitStatus, 1) << c.start;
        EXPECT_TRUE(startsWith(run.out, c.start)) << run.out << run.err;
    }
    // Inside the data folder without naming it, there is no data/ to read (nor beside a program placed elsewhere).
    const std::string placed = placeCheckProgram(place.path() / "programs");
    EXPECT_EQ(runProgram(placed, {}, place.path() / "show" / "data").exitStatus, 3);
}

// An unpacked release started from another folder (a file manager, a shortcut, "./lumaret-1.0/lumaret-check"):
// without a show in the working directory nor a folder named, the show beside the program's own file is read,
// also through a link to the program; the working directory's show and a named folder still come first.
TEST(CheckCommand, FindsTheShowBesideItsOwnFileFromAnotherFolder) {
    ScratchFolder place;
    const fs::path release = place.path() / "lumaret-1.0";
    assembleCheckFolder(release, "colour_case.xml");
    const std::string program = placeCheckProgram(release);
    fs::create_directories(place.path() / "elsewhere");
    fs::create_directories(place.path() / "links");
    fs::create_symlink(program, place.path() / "links" / "lumaret-check");
    assembleCheckFolder(place.path() / "own", "");
    const std::string beside = (release / "data/config.xml:11: warning: colour \"Yellow\"").string();
    for (const fs::path& started : {fs::path(program), place.path() / "links" / "lumaret-check"}) {
        const ProgramRun run = runProgram(started.string(), {}, place.path() / "elsewhere");
        EXPECT_EQ(run.exitStatus, 1) << started << run.err;
        EXPECT_TRUE(startsWith(run.out, beside)) << started << run.out << run.err;
    }
    const ProgramRun own = runProgram(program, {}, place.path() / "own");
    EXPECT_EQ(own.exitStatus, 0) << own.out << own.err;
    const ProgramRun named = runProgram(program, {"own"}, place.path());
    EXPECT_EQ(named.exitStatus, 0) << named.out << named.err;
    const ProgramRun missing = runProgram(program, {"missing"}, place.path());
    EXPECT_EQ(missing.exitStatus, 3) << missing.out << missing.err;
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
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: lumaret-check [--quiet] [DIR]"), std::string::npos) << run.err;
    }
    const ProgramRun help = runProgram(checkProgram(), {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind("usage: lumaret-check", 0), 0u);
    EXPECT_NE(help.out.find("Exit status: 0 nothing found, 1 warnings only, 2 errors, 3 no data/config.xml"),
              std::string::npos)
        << help.out;
}

// Loading never touches GL or a display: the checker runs with no environment at all.
TEST(CheckCommand, NeedsNoDisplayNorEnvironment) {
    ScratchFolder clean;
    assembleCheckFolder(clean.path(), "");
    const std::vector<std::string> noEnvironment;
    const ProgramRun run = runProgram(checkProgram(), {clean.path().string()}, {}, &noEnvironment);
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(endsWith(run.out, ": nothing to report\n")) << run.out;
    EXPECT_EQ(run.err, "");
}

// A document that does not parse: one error, in words, at the line where parsing failed and before everything
// else; the production's notices that follow from it (every section missing, no scene) are not repeated.
TEST(CheckCommand, ReportsADocumentThatDoesNotParseFirstInWords) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    fs::remove(folder.path() / "data" / "fonts" / "font.vec");
    std::ofstream(folder.path() / "data" / "config.xml")
        << "<images>\n</images>\n<scenes>\n  <scene startTime=\"0\" length=\"10\">\n  </scen>\n</scenes>\n";
    const ProgramRun run = runProgram(checkProgram(), {}, folder.path());
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out,
              "data/config.xml:4: error: <scene> opened here is not closed: its closing tag is missing, misspelt or in "
              "the wrong place: the production cannot read config.xml, so the show has no images, markers or scenes "
              "and ends at once\n"
              "data/config.xml: warning: font file \"data/fonts/font.vec\" is missing or empty: every text draws as "
              "nothing\n");
}

// Nesting past the reader's limit is blamed at the tag that opens one level too many, as the production refuses
// it, whatever the XML library's own limit is.
TEST(CheckCommand, ReportsNestingPastTheReadersLimitAtTheTagThatGoesTooDeep) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    std::string deep;
    for (int level = 0; level < 98; ++level) deep += "<a>";
    deep += "\n<a>";
    for (int level = 0; level < 99; ++level) deep += "</a>";
    std::ofstream(folder.path() / "data" / "config.xml")
        << "<images>\n</images>\n<scenes>\n</scenes>\n" << deep << "\n";
    const ProgramRun run = runProgram(checkProgram(), {}, folder.path());
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out,
              "data/config.xml:6: error: the tags are nested deeper here than the reader follows: the production "
              "cannot read config.xml, so the show has no images, markers or scenes and ends at once\n");
}

// A configuration far past the production's size limit is refused without being read: under a memory limit
// smaller than the file, the check still ends with its one error.
TEST(CheckCommand, RefusesAHugeConfigurationWithoutReadingIt) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    const fs::path config = folder.path() / "data" / "config.xml";
    std::ofstream(config) << "<scenes><scene length=\"5\"/></scenes>\n";
    fs::resize_file(config, size_t{600} << 20);  // sparse: no disk space
    const ProgramRun run = runProgram(checkProgram(), {}, folder.path(), nullptr, size_t{300} << 20);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_EQ(run.out, "data/config.xml: error: the file is larger than 16 MiB: the production cannot read config.xml, "
                       "so the show has no images, markers or scenes and ends at once\n");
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
    const ProgramRun run = runProgram(checkProgram(), {}, folder.path());
    EXPECT_EQ(run.out, "data/config.xml:5: warning: Unknown scene object 'te\\x0Axt', ignoring; did you mean \"text\"?\n");
    EXPECT_EQ(run.exitStatus, 1);
}

// The production as shipped checks clean: every finding here is something the show would silently forgive.
TEST(CheckCommand, TheShippedProductionChecksClean) {
    const ProgramRun run = runProgram(checkProgram(), {LUMARET_BIN_DIR});
    EXPECT_TRUE(startsWith(run.out, std::string(LUMARET_BIN_DIR) + "/data/config.xml: ")) << run.out;
    EXPECT_TRUE(endsWith(run.out, ": nothing to report\n")) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}
