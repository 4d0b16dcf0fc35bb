// The file watcher on real files: a save, a delete and re-create, an editor's save through a file renamed over
// the old one, a file still being written, a file that appears only later, and files saved after a load read them. Polls are made at a time just after
// the writes (`justWritten`), where only a second look settles a change, except where the test says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include "preview/FileWatcher.h"
#include "support/TestSupport.h"

namespace {
using Paths = std::vector<std::string>;

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// File systems keep times from a coarse clock (a few milliseconds), and a deleted file's identity (inode) may be
// given to the next new file: a file re-created with the same content at once could look exactly as it did. An
// author's save is never that quick; the test waits as long.
void letTheFileClockTick() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

class FileWatcherTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string config = folder.write("data/config.xml", "<scenes/>\n").string();
    std::string font = folder.write("data/fonts/font.vec", "size,10,14\n").string();
    FileWatcher watcher;
    void SetUp() override { watcher.watch({config, font}); }

    // A poll at the newest write time of the watched files: nothing has had time to settle.
    Paths poll() {
        long long newest = 0;
        for (const std::string& path : {config, font}) newest = std::max(newest, ofGetFileSignature(path).modifiedNs);
        return watcher.poll(newest);
    }
};
}  // namespace

TEST_F(FileWatcherTest, NothingIsReportedWhileNothingChanges) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(poll(), Paths{});
}

TEST_F(FileWatcherTest, ASaveIsReportedOnceItHasSettled) {
    writeFile(config, "<scenes><scene/></scenes>\n");
    EXPECT_EQ(poll(), Paths{}) << "first seen just after the write: it may still be written";
    EXPECT_EQ(poll(), Paths{config});
    EXPECT_EQ(poll(), Paths{}) << "reported once";

    // Seen first when the write is a while ago: reported at once.
    writeFile(config, "<scenes/>\n");
    const long long written = ofGetFileSignature(config).modifiedNs;
    EXPECT_EQ(watcher.poll(written + FileWatcher::settleTimeNs / 2), Paths{});
    writeFile(font, "size,10,15\n");
    const long long later = ofGetFileSignature(font).modifiedNs + FileWatcher::settleTimeNs;
    EXPECT_EQ(watcher.poll(later), (Paths{config, font}));
    EXPECT_EQ(watcher.poll(later), Paths{});
}

TEST_F(FileWatcherTest, AFileStillBeingWrittenIsReportedAfterTheLastWrite) {
    std::string content = "<scenes>";
    for (int step = 0; step < 4; ++step) {
        content += "<scene/>";
        writeFile(config, content);
        EXPECT_EQ(poll(), Paths{}) << "step " << step;
    }
    EXPECT_EQ(poll(), Paths{config});
}

TEST_F(FileWatcherTest, ADeleteIsAChangeAndSoIsTheFileComingBack) {
    std::filesystem::remove(config);
    poll();
    EXPECT_EQ(poll(), Paths{config});
    EXPECT_EQ(poll(), Paths{});
    letTheFileClockTick();
    writeFile(config, "<scenes/>\n");  // the same content as before the delete
    poll();
    EXPECT_EQ(poll(), Paths{config});

    // Deleted and re-created between two polls: still one change.
    letTheFileClockTick();
    std::filesystem::remove(font);
    writeFile(font, "size,10,14\n");
    poll();
    EXPECT_EQ(poll(), Paths{font});
}

TEST_F(FileWatcherTest, AnEditorsSaveThroughARenamedFileIsOneChange) {
    // Same size, written as a new file and renamed over the watched one, as many editors save.
    const std::filesystem::path saved = folder.write("data/.config.xml.swp", "<scenes>x</scenes>");
    writeFile(saved, "<scenes/>\n");
    std::filesystem::rename(saved, config);
    poll();
    EXPECT_EQ(poll(), Paths{config});
    EXPECT_EQ(poll(), Paths{});
}

TEST_F(FileWatcherTest, AFileThatAppearsLaterIsReportedAndWatchingAgainKeepsWhatWasReported) {
    const std::string image = (folder.path() / "data/images/ring.vec").string();
    watcher.watch({config, font, image});
    EXPECT_EQ(poll(), Paths{});
    folder.write("data/images/ring.vec", "bs(0,0,0)\n\n\n");
    poll();
    EXPECT_EQ(poll(), Paths{image});

    // A change seen once, then the list is renewed (after a load): the change is still reported.
    writeFile(config, "<scenes><scene/></scenes>\n");
    EXPECT_EQ(poll(), Paths{});
    watcher.watch({image, config});
    EXPECT_EQ(watcher.size(), 2u);
    EXPECT_EQ(poll(), Paths{config});
}

TEST_F(FileWatcherTest, AFileIsComparedWithHowTheLoadFoundIt) {
    // A load read config.xml and the image; both were saved before the watcher was told about them (the image is
    // new to it, config.xml not). The font was read as it is.
    const std::string image = folder.write("data/images/ring.vec", "bs(0,0,0)\n\n\n").string();
    const ofFileSignature configAsRead = ofGetFileSignature(config);
    const ofFileSignature imageAsRead = ofGetFileSignature(image);
    letTheFileClockTick();
    writeFile(config, "<scenes><scene/></scenes>\n");
    writeFile(image, "bs(1,1,0)\n\n\n");
    watcher.watch({{config, configAsRead}, {font, ofGetFileSignature(font)}, {image, imageAsRead}});
    poll();
    EXPECT_EQ(poll(), (Paths{config, image}));
    EXPECT_EQ(poll(), Paths{});

    // Read as it is now: nothing to report, whatever was reported before.
    writeFile(font, "size,10,15\n");
    watcher.watch({{config, ofGetFileSignature(config)}, {font, ofGetFileSignature(font)}, {image}});
    poll();
    EXPECT_EQ(poll(), Paths{});
}
