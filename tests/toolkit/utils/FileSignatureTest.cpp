// File signatures: what tells a changed file from an unchanged one.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestSupport.h"
#include "toolkit/utils/ofFileSignature.h"

TEST(FileSignature, TellsMissingWrittenAndReplacedFilesApart) {
    ScratchFolder folder;
    const std::string path = (folder.path() / "config.xml").string();
    EXPECT_FALSE(ofGetFileSignature(path).exists);
    EXPECT_EQ(ofGetFileSignature(path), ofFileSignature{});

    folder.write("config.xml", "<scenes/>");
    const ofFileSignature written = ofGetFileSignature(path);
    EXPECT_TRUE(written.exists);
    EXPECT_EQ(written.size, 9);
    EXPECT_GT(written.modifiedNs, 0);
    EXPECT_EQ(ofGetFileSignature(path), written) << "looking does not change it";

    // Saved through a new file renamed over it: same size, another identity.
    folder.write("config.xml.new", "<other/>\n");
    std::filesystem::rename(folder.path() / "config.xml.new", path);
    const ofFileSignature replaced = ofGetFileSignature(path);
    EXPECT_EQ(replaced.size, 9);
    EXPECT_NE(replaced.inode, written.inode);
    EXPECT_NE(replaced, written);

    EXPECT_FALSE(ofGetFileSignature(folder.path().string() + "/missing/config.xml").exists);
}
