/*
 * Checks what the configuration reader takes from a document and what it leaves at its defaults.
 * The fixture writes each document to disk and reads it back through the same relative path the
 * program uses, so file access and parsing are both covered. Tests then compare the filled
 * content, its settings and the captured log. One test also sets up a second show as the live one,
 * to check that loading does not disturb it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Configuration.h"
#include "app/ShowContent.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "support/TestSupport.h"
#include "timeline/SceneList.h"
#include "type/Text.h"
#include "type/VectorFont.h"

namespace {

// Runs the configuration reader on `document` written as data/config.xml of a scratch working folder.
class Configuration : public ::testing::Test {
protected:
    // Reads into the fixture's one content object, so a second call in the same test works on what
    // the first one left.
    void load(const std::string& document) {
        folder.write("data/config.xml", document);
        loadConfiguration(content);
    }

    // The flag makes the scratch folder the working directory, which is how the relative
    // data/config.xml is found. Being declared first, the folder outlives the log and the content.
    ScratchFolder folder{true};
    LogCapture log;
    ShowContent content;
    // A reference into content: it shows what load has just read, and assigning to it resets the
    // content's own settings.
    ShowSettings& settings = content.settings;
};

TEST_F(Configuration, ReadsAllEightSettings) {
    load(R"(<appSettings>
      <misc audioFilename="audio/other.ogg" backgroundBrightness="0.2" backgroundNoiseBrightness="0.3" borderBrightness="1"/>
      <shaderCombineSettings cleanStrength="1" cleanSaturation="2" blurStrength="2.5x" blurSaturation="4"/>
    </appSettings>)");
    EXPECT_EQ(settings.audioFilename, "audio/other.ogg");
    EXPECT_FLOAT_EQ(settings.backgroundBrightness, 0.2f);
    EXPECT_FLOAT_EQ(settings.backgroundNoiseBrightness, 0.3f);
    EXPECT_FLOAT_EQ(settings.borderBrightness, 1.0f);
    EXPECT_FLOAT_EQ(settings.combine.cleanStrength, 1.0f);
    EXPECT_FLOAT_EQ(settings.combine.cleanSaturation, 2.0f);
    // A number is read up to the first character that does not belong to it, so "2.5x" counts as
    // 2.5.
    EXPECT_FLOAT_EQ(settings.combine.blurStrength, 2.5f);
    EXPECT_FLOAT_EQ(settings.combine.blurSaturation, 4.0f);
    EXPECT_EQ(log.lines().front(), "OF: OF_LOG_WARNING: Loading settings..");
}

TEST_F(Configuration, MissingAndUnreadableValuesKeepTheirDefaults) {
    load(R"(<appSettings><misc borderBrightness="x0.5"/><shaderCombineSettings blurStrength="-3"/></appSettings>)");
    EXPECT_EQ(settings.audioFilename, "audio/music.mp3");
    // "x0.5" has no number at its start, so the whole value is dropped and the default 0.1 stays.
    EXPECT_FLOAT_EQ(settings.borderBrightness, 0.1f);
    EXPECT_FLOAT_EQ(settings.backgroundNoiseBrightness, 0.1f);
    EXPECT_FLOAT_EQ(settings.combine.cleanStrength, 0.75f);
    EXPECT_FLOAT_EQ(settings.combine.blurStrength, -3.0f);  // read as written: nothing is clamped
}

// Objects look up the font and the markers while they load: those of the show being read, whatever is on screen;
// the names point back at the show on screen afterwards.
TEST_F(Configuration, ReadsBesideTheShowOnScreen) {
    ShowContent onScreen;
    onScreen.font = std::make_unique<VectorFont>(testDataPath("type/one_glyph.vec"));  // knows no "A"
    // Makes onScreen the live show before the load, so that the pointers checked below have
    // something to return to.
    const LiveShowContent live(&onScreen);
    content.font = std::make_unique<VectorFont>(testDataPath("type/two_glyphs.vec"));
    load(R"(<markers><marker name="B" posX="5" posY="6"/></markers>
            <scenes><scene><object type="text" text="AA"/></scene></scenes>)");

    const auto* text = dynamic_cast<const Text*>(content.scenes->scenes.at(0)->objects.at(0).get());
    ASSERT_NE(text, nullptr);
    // The font on screen has no "A", so the width of 10 shows which font was asked during the
    // load.
    EXPECT_EQ(text->extent, (ofVec3f{4 + 2 + 4, 8, 0})) << "measured with the font of the show being read";
    EXPECT_EQ(vectorFont, onScreen.font.get());
    EXPECT_EQ(markerSet, onScreen.markers.get());
    EXPECT_EQ(sceneList, onScreen.scenes.get());
    EXPECT_EQ(imageLibrary, onScreen.images.get());
    EXPECT_EQ(dashedLineShader, &onScreen.dashedLineShader);
    EXPECT_FALSE(onScreen.markers->contains("B"));
    EXPECT_TRUE(onScreen.scenes->scenes.empty());
}

// Both repeats are ignored: the second misc inside one appSettings, and the second appSettings as
// a whole. Their values 0.9 and 9 would show up if repeats were merged.
TEST_F(Configuration, OnlyTheFirstElementOfEachNameIsRead) {
    load(R"(<appSettings><misc backgroundBrightness="0.5"/><misc borderBrightness="0.9"/></appSettings>
            <appSettings><shaderCombineSettings cleanStrength="9"/></appSettings>)");
    EXPECT_FLOAT_EQ(settings.backgroundBrightness, 0.5f);
    EXPECT_FLOAT_EQ(settings.borderBrightness, 0.1f);
    EXPECT_FLOAT_EQ(settings.combine.cleanStrength, 0.75f);
}

TEST_F(Configuration, SectionOrderInTheFileDoesNotMatter) {
    load(R"(<appSettings><misc borderBrightness="0.4"/></appSettings>
            <markers><marker name="A" posX="1" posY="2"/></markers>)");
    EXPECT_FLOAT_EQ(settings.borderBrightness, 0.4f);
    EXPECT_EQ(content.markers->position("A"), (ofVec3f{1, 2, 0}));
}

// An attribute that is present but empty counts as a value, unlike one that is absent.
TEST_F(Configuration, EmptyAudioFilenameReplacesTheDefault) {
    load(R"(<appSettings><misc audioFilename=""/></appSettings>)");
    EXPECT_EQ(settings.audioFilename, "");
}

TEST_F(Configuration, NoAppSettingsGivesOnlyTheReadersNotice) {
    load("<images/><markers/><scenes/>");
    // The other three sections are there, though empty, so only appSettings is reported.
    EXPECT_EQ(log.count("pushTag - <appSettings> tag not found"), 1);
    EXPECT_FLOAT_EQ(settings.borderBrightness, 0.1f);
}

TEST_F(Configuration, MissingFileLeavesEverythingAtItsDefaults) {
    loadConfiguration(content, "absent.xml");
    EXPECT_EQ(settings.audioFilename, "audio/music.mp3");
    for (const char* section : {"images", "markers", "scenes", "appSettings"})
        EXPECT_EQ(log.count(std::string("pushTag - <") + section + "> tag not found"), 1) << section;
    // The scene list exists even without a file; it is merely empty, so asking it is valid.
    EXPECT_FALSE(content.scenes->isRunning(0));
}

TEST_F(Configuration, MusicFileNameReadsOnlyTheMusicSetting) {
    folder.write("data/config.xml", R"(<markers><marker name="A" posX="1" posY="2"/></markers>
        <appSettings><misc audioFilename="audio/other.ogg" borderBrightness="0.9"/></appSettings>)");
    EXPECT_EQ(musicFileName(), "audio/other.ogg");
    // The document has a marker and a border brightness too; neither may reach the content, as the
    // name is returned without filling a show.
    EXPECT_FALSE(content.markers->contains("A"));
    EXPECT_FLOAT_EQ(settings.borderBrightness, 0.1f);
    EXPECT_EQ(settings.audioFilename, "audio/music.mp3");
    folder.write("data/other.xml", "<appSettings><misc borderBrightness=\"0.9\"/></appSettings>");
    // A file that names no music gives the default name, not an empty one.
    EXPECT_EQ(musicFileName("other.xml"), "audio/music.mp3");
}

TEST_F(Configuration, HostileDocumentsEndWithDefaults) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<appSettings>";
    // The explicit length of 12 keeps the zero bytes, at which a plain literal would end. The
    // third document breaks off inside a tag, and the nested one opens 100000 elements without
    // closing any, which the reader must survive without running out of stack.
    const std::string documents[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0", 12),
        "",
        "<appSettings><misc borderBrightness=\"0.3\"",
        nested,
        "<appSettings><misc audioFilename=\"" + std::string(300000, 'a') + "\"/></appSettings>",
    };
    for (const auto& document : documents) {
        // Restores the defaults between documents, so that no result leans on the document before.
        settings = ShowSettings{};
        load(document);
        // The broken-off document does contain 0.3, so this also shows that nothing is taken from
        // a tag left unfinished.
        EXPECT_FLOAT_EQ(settings.borderBrightness, 0.1f);
    }
    // Looks at what the last load left, so the document with the long name must stay last in the
    // array.
    EXPECT_EQ(settings.audioFilename.size(), 300000u);  // the long but well-formed name is taken as written
}

}  // namespace
