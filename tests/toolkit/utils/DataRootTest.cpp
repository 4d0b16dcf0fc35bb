#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "toolkit/utils/ofDataPath.h"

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
// directory's show comes before the installed one (which a test build installs nowhere: its folder is absent).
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
