#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofProgramFolder.h"

TEST(DataRoot, AcceptsTheShowFolderAndTheDataFolderItself) {
    ScratchFolder scratch;
    scratch.write("show/data/config.xml", "<scenes/>");
    const auto show = scratch.path() / "show";
    struct Case {
        std::filesystem::path given;
        std::filesystem::path expected;
    };
    for (const Case& c : {Case{show, show}, Case{show / "data", show}, Case{show / "data/", show},
                          Case{show / "data" / ".", show}}) {
        SCOPED_TRACE(c.given.string());
        const auto root = ofFindDataRoot(c.given);
        ASSERT_TRUE(root.has_value());
        EXPECT_TRUE(std::filesystem::equivalent(*root, c.expected));
    }
}

TEST(DataRoot, RefusesFoldersWithoutConfig) {
    ScratchFolder scratch;
    scratch.write("empty/readme.txt", "");
    scratch.write("other/config.xml", "");            // holds config.xml but is not named data
    scratch.write("dirdata/data/config.xml/x", "");   // config.xml is a folder
    for (const char* name : {"empty", "other", "dirdata", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ofFindDataRoot(scratch.path() / name).has_value());
    }
}

TEST(DataRoot, WorkingDirectoryDataFolderWhenEmpty) {
    ScratchFolder scratch(true);
    EXPECT_FALSE(ofFindDataRoot("").has_value());
    scratch.write("data/config.xml", "");
    EXPECT_EQ(ofFindDataRoot("").value(), std::filesystem::path("."));
    EXPECT_EQ(ofFindDataRoot("data").value(), std::filesystem::path("."));
}

TEST(DataRoot, MessageNamesTheFolderAndTheWayToGiveOne) {
    EXPECT_EQ(ofNoDataFolderMessage("/tmp/x", "--dir"),
              "no data/config.xml in /tmp/x: run from the folder that holds data/, or give --dir DIR");
    EXPECT_EQ(ofNoDataFolderMessage("", ""),
              "no data/config.xml in .: run from the folder that holds data/, or give the show's folder");
    // A program that takes no folder (lumaret) names only the way that works for it.
    EXPECT_EQ(ofNoDataFolderMessage("/tmp/x"), "no data/config.xml in /tmp/x: run from the folder that holds data/");
}

// A named folder is the show, or none: the working directory's show never stands in for it. Unnamed, the working
// directory's show comes before the installed one (which a test build installs nowhere: its folder is absent), and
// the test program's folder holds no show.
TEST(DataRoot, ShowRootTakesTheNamedFolderElseTheWorkingDirectory) {
    ScratchFolder scratch(true);
    scratch.write("data/config.xml", "");
    scratch.write("named/data/config.xml", "");
    EXPECT_TRUE(std::filesystem::equivalent(ofFindShowRoot(scratch.path() / "named").value(), scratch.path() / "named"));
    EXPECT_FALSE(ofFindShowRoot(scratch.path() / "missing").has_value());
    EXPECT_EQ(ofFindShowRoot("").value(), std::filesystem::path("."));
    std::filesystem::remove(scratch.path() / "data/config.xml");
    EXPECT_EQ(ofFindShowRoot("").has_value(), ofFindDataRoot(ofInstalledDataRoot()).has_value());
}

// Unnamed, the working directory comes first, then the program's own folder (an unpacked release started from
// elsewhere), then the installed show; a named folder is the only place, and a place that is unknown is skipped.
TEST(DataRoot, ShowRootPlacesInOrder) {
    using Places = std::vector<std::filesystem::path>;
    struct Case {
        std::filesystem::path named, program, installed;
        Places expected;
    };
    const Case cases[] = {
        {"", "/opt/lumaret-1.0", "/usr/share/games/lumaret",
         Places{".", "/opt/lumaret-1.0", "/usr/share/games/lumaret"}},
        {"", "", "/usr/share/games/lumaret", Places{".", "/usr/share/games/lumaret"}},
        {"", "/opt/lumaret-1.0", "", Places{".", "/opt/lumaret-1.0"}},
        {"", "", "", Places{"."}},
        {"show", "/opt/lumaret-1.0", "/usr/share/games/lumaret", Places{"show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.string() + " | " + c.program.string() + " | " + c.installed.string());
        EXPECT_EQ(ofShowRootPlaces(c.named, c.program, c.installed), c.expected);
    }
}

// The folder of the running program is the test program's own build folder, whatever the working directory.
TEST(DataRoot, ProgramFolderIsTheRunningProgramsFolder) {
    ScratchFolder scratch(true);
    const std::filesystem::path folder = ofProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(folder, LUMARET_TEST_PROGRAM_DIR, error))
        << folder << " " << error.message();
}

// The first place that holds a show is the one, in either form; places without one are passed over.
TEST(DataRoot, FirstShowRootIsTheFirstPlaceThatHoldsOne) {
    ScratchFolder scratch;
    scratch.write("none/readme.txt", "");
    scratch.write("second/data/config.xml", "");
    scratch.write("third/data/config.xml", "");
    const auto root = [&](const char* name) { return scratch.path() / name; };
    const auto found = ofFirstShowRoot({root("missing"), root("none"), root("second"), root("third")});
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(*found, root("second")));
    const auto dataFolder = ofFirstShowRoot({root("none"), root("third") / "data"});
    EXPECT_TRUE(std::filesystem::equivalent(dataFolder.value(), root("third")));
    EXPECT_FALSE(ofFirstShowRoot({root("missing"), root("none")}).has_value());
    EXPECT_FALSE(ofFirstShowRoot({}).has_value());
}
