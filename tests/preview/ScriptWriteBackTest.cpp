// The strip's write-back into config.xml: only the attribute's text changes (every other byte stays: comments,
// layout, quoting, the other attributes' order), the file is replaced whole through a rename, never over a save the
// preview has not read, and undo and redo are writes of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "preview/ConfigAttributes.h"
#include "preview/ScriptWriteBack.h"
#include "support/TestSupport.h"

namespace {
// What an author's file may hold around the script: a declaration, comments that look like tags, a CDATA section,
// single quotes, attributes over several lines, a "scene" outside "scenes", a second "scenes" (never read).
const std::string document = R"(<?xml version="1.0"?>
<!-- <scenes><scene startTime="99"/></scenes> -->
<scene name="stray" startTime="7"/>
<scenes>
  <scene name="intro"  startTime='0' length="4">
    <!-- <object startTime="5"/> -->
    <object type="text" startTime="0.5" endTime="end"
            text="a > b"/>
    <other><object type="x" startTime="8"/></other>
    <object type="camera" startTime="17:2.5" endTime="3"/>
  </scene>
  <scene name="map" startTime="4" length="2"><![CDATA[ <object startTime="1"/> ]]>
    <object type="fade" endTime="2"/>
  </scene>
</scenes>
<scenes><scene startTime="50"/></scenes>
)";

ScriptElement sceneAt(size_t scene) { return {scene, std::nullopt}; }
ScriptElement objectAt(size_t scene, size_t object) { return {scene, object}; }

// `document` with `from` replaced by `to`, once, at the first place after `after`.
std::string replaced(const std::string& from, const std::string& to, const std::string& after = "<scenes>") {
    std::string text = document;
    const size_t at = text.find(from, text.find(after));
    text.replace(at, from.size(), to);
    return text;
}
}  // namespace

TEST(ConfigAttributes, FindsTheScriptsElementsAsTheProductionReadsThem) {
    EXPECT_EQ(elementLine(document, sceneAt(0)), 5);
    EXPECT_EQ(elementLine(document, objectAt(0, 0)), 7);
    EXPECT_EQ(elementLine(document, objectAt(0, 1)), 10);  // the object inside <other> is no object of the scene
    EXPECT_EQ(elementLine(document, sceneAt(1)), 12);
    EXPECT_EQ(elementLine(document, objectAt(1, 0)), 13);
    EXPECT_EQ(elementLine(document, sceneAt(2)), 0);
    EXPECT_EQ(elementLine(document, objectAt(1, 1)), 0);
    EXPECT_EQ(attributeText(document, sceneAt(0), "startTime"), "0");
    EXPECT_EQ(attributeText(document, objectAt(0, 0), "endTime"), "end");
    EXPECT_EQ(attributeText(document, objectAt(0, 1), "startTime"), "17:2.5");
    EXPECT_EQ(attributeText(document, objectAt(1, 0), "startTime"), std::nullopt);
    // A text it cannot follow gives nothing.
    EXPECT_EQ(elementLine("<scenes><scene startTime=\"1\"></scenes>", sceneAt(0)), 0);
    EXPECT_EQ(elementLine("<scenes><!-- open <scene/>", sceneAt(0)), 0);
}

TEST(ConfigAttributes, AnEditChangesOnlyTheAttributesText) {
    struct Case {
        const char* what;
        ScriptElement element;
        std::vector<AttributeChange> changes;
        std::string expected;
        std::vector<std::optional<std::string>> before;
    };
    const Case cases[] = {
        {"seconds, in single quotes", sceneAt(0), {{"startTime", "1.25"}}, replaced("startTime='0'", "startTime='1.25'"),
         {"0"}},
        {"bars and beats", objectAt(0, 1), {{"startTime", "18:1"}}, replaced("17:2.5", "18:1"), {"17:2.5"}},
        {"two at once", sceneAt(1), {{"startTime", "3.5"}, {"length", "2.5"}},
         replaced("startTime=\"4\" length=\"2\"", "startTime=\"3.5\" length=\"2.5\""), {"4", "2"}},
        {"an absent one is added after the last", objectAt(1, 0), {{"startTime", "0.5"}},
         replaced("<object type=\"fade\" endTime=\"2\"/>", "<object type=\"fade\" endTime=\"2\" startTime=\"0.5\"/>"),
         {std::nullopt}},
        {"over lines", objectAt(0, 0), {{"endTime", "3"}}, replaced("endTime=\"end\"", "endTime=\"3\""), {"end"}},
    };
    for (const Case& c : cases) {
        const AttributeEdit edit = editAttributes(document, c.element, c.changes);
        EXPECT_EQ(edit.error, "") << c.what;
        EXPECT_EQ(edit.text, c.expected) << c.what;
        EXPECT_EQ(edit.before, c.before) << c.what;
        EXPECT_EQ(edit.line, elementLine(document, c.element)) << c.what;
        // Putting the texts back gives the very bytes again, an added attribute removed.
        std::vector<AttributeChange> back;
        for (size_t i = 0; i < c.changes.size(); ++i) back.push_back({c.changes[i].attribute, edit.before[i]});
        EXPECT_EQ(editAttributes(edit.text, c.element, back).text, document) << c.what;
    }
    EXPECT_NE(editAttributes(document, sceneAt(0), {{"startTime", "1'"}}).error, "");
    EXPECT_NE(editAttributes(document, sceneAt(0), {{"startTime", "<1"}}).error, "");
    EXPECT_NE(editAttributes(document, sceneAt(5), {{"startTime", "1"}}).error, "");
}

class ScriptWriteBackTest : public ::testing::Test {
protected:
    ScriptWriteBackTest() { file = folder.write("data/config.xml", document); }
    std::string onDisk() const { return readWholeFile(file); }

    ScratchFolder folder;
    std::filesystem::path file;
    ScriptWriteBack writeBack;
};

TEST_F(ScriptWriteBackTest, WritesTheEditLogsItsLineAndUndoesAndRedoesByWriting) {
    writeBack = ScriptWriteBack(file, "show/data/config.xml");
    writeBack.loaded(document);
    const WriteBackOutcome first = writeBack.edit(sceneAt(1), {{"startTime", "3.5"}, {"length", "2.5"}}, "scene 2 map");
    ASSERT_TRUE(first.written) << first.message;
    EXPECT_EQ(first.message,
              "show/data/config.xml:12: note: scene 2 map: startTime=\"3.5\" (was \"4\"), length=\"2.5\" (was \"2\")");
    const std::string once = replaced("startTime=\"4\" length=\"2\"", "startTime=\"3.5\" length=\"2.5\"");
    EXPECT_EQ(onDisk(), once);
    const WriteBackOutcome second = writeBack.edit(objectAt(0, 1), {{"startTime", "18:1"}}, "camera");
    ASSERT_TRUE(second.written) << second.message;
    EXPECT_EQ(second.line, 10);

    // Undo twice: the very bytes of the start; redo: the first edit again. Nothing beside the file stays behind.
    ASSERT_TRUE(writeBack.undo().written);
    EXPECT_EQ(onDisk(), once);
    const WriteBackOutcome undone = writeBack.undo();
    ASSERT_TRUE(undone.written);
    EXPECT_EQ(undone.message,
              "show/data/config.xml:12: note: undo: scene 2 map: startTime=\"4\" (was \"3.5\"), length=\"2\" (was \"2.5\")");
    EXPECT_EQ(onDisk(), document);
    EXPECT_FALSE(writeBack.canUndo());
    EXPECT_FALSE(writeBack.undo().written);
    ASSERT_TRUE(writeBack.redo().written);
    EXPECT_EQ(onDisk(), once);
    // A new edit drops what could be redone.
    ASSERT_TRUE(writeBack.edit(sceneAt(0), {{"name", "opening"}}, "scene 1 intro").written);
    EXPECT_FALSE(writeBack.canRedo());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // The reload of what was written keeps the history; the author's own save empties it.
    writeBack.loaded(onDisk());
    EXPECT_TRUE(writeBack.canUndo());
    writeBack.loaded(document);
    EXPECT_FALSE(writeBack.canUndo());
}

TEST_F(ScriptWriteBackTest, IsAtomicKeepsPermissionsAndNeverWritesOverASaveItHasNotRead) {
    writeBack = ScriptWriteBack(file, "data/config.xml");
    writeBack.loaded(document);
    ::chmod(file.c_str(), 0640);
    const auto inodeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_ino;
    };
    const auto before = inodeOf(file);
    ASSERT_TRUE(writeBack.edit(sceneAt(0), {{"startTime", "1"}}, "scene 1").written);
    // A rename brings a new file: a reader holding the old one reads it whole, never half of the new one.
    EXPECT_NE(inodeOf(file), before);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    // The author saves in an editor; the preview has not reloaded yet: the edit and an undo are refused, and the
    // save stays as it was.
    const std::string saved = onDisk() + "<!-- saved -->\n";
    folder.write("data/config.xml", saved);
    const WriteBackOutcome refused = writeBack.edit(sceneAt(1), {{"startTime", "5"}}, "scene 2 map");
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.changedOnDisk);
    EXPECT_EQ(refused.message, "data/config.xml:12: warning: scene 2 map is not written: the file changed on disk "
                               "since it was read; reloading it");
    EXPECT_FALSE(writeBack.undo().written);
    EXPECT_EQ(onDisk(), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    // A deleted file is no file to write over either.
    std::filesystem::remove(file);
    EXPECT_TRUE(writeBack.edit(sceneAt(1), {{"startTime", "5"}}, "scene 2").changedOnDisk);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScriptWriteBackTest, ALinkedFileIsReplacedAndTheLinkStays) {
    const std::filesystem::path real = folder.write("shows/config.xml", document);
    std::filesystem::remove(file);
    std::filesystem::create_symlink(real, file);
    writeBack = ScriptWriteBack(file, "data/config.xml");
    writeBack.loaded(document);
    ASSERT_TRUE(writeBack.edit(sceneAt(0), {{"length", "5"}}, "scene 1").written);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(readWholeFile(real), replaced("length=\"4\"", "length=\"5\""));
}
