#include <gtest/gtest.h>

#include <string>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "map/ImageLibrary.h"
#include "map/MarkerSet.h"
#include "support/TestSupport.h"
#include "timeline/SceneList.h"

namespace {

// Runs the configuration reader on `document` written as data/config.xml of a scratch working folder.
class Configuration : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        imageLibrary = std::make_unique<ImageLibrary>();
        markerSet = std::make_unique<MarkerSet>();
        sceneList = std::make_unique<SceneList>();
    }
    void TearDown() override { resetProcessState(); }

    void load(const std::string& document) {
        folder.write("data/config.xml", document);
        loadConfiguration(combine);
    }

    ScratchFolder folder{true};
    LogCapture log;
    CombineSettings combine;
};

TEST_F(Configuration, ReadsAllEightSettings) {
    load(R"(<appSettings>
      <misc audioFilename="audio/other.ogg" backgroundBrightness="0.2" backgroundNoiseBrightness="0.3" borderBrightness="1"/>
      <shaderCombineSettings cleanStrength="1" cleanSaturation="2" blurStrength="2.5x" blurSaturation="4"/>
    </appSettings>)");
    EXPECT_EQ(audioFilename, "audio/other.ogg");
    EXPECT_FLOAT_EQ(backgroundBrightness, 0.2f);
    EXPECT_FLOAT_EQ(backgroundNoiseBrightness, 0.3f);
    EXPECT_FLOAT_EQ(borderBrightness, 1.0f);
    EXPECT_FLOAT_EQ(combine.cleanStrength, 1.0f);
    EXPECT_FLOAT_EQ(combine.cleanSaturation, 2.0f);
    EXPECT_FLOAT_EQ(combine.blurStrength, 2.5f);
    EXPECT_FLOAT_EQ(combine.blurSaturation, 4.0f);
    EXPECT_EQ(log.lines().front(), "OF: OF_LOG_WARNING: Loading settings..");
}

TEST_F(Configuration, MissingAndUnreadableValuesKeepTheirDefaults) {
    load(R"(<appSettings><misc borderBrightness="x0.5"/><shaderCombineSettings blurStrength="-3"/></appSettings>)");
    EXPECT_EQ(audioFilename, "audio/music.mp3");
    EXPECT_FLOAT_EQ(borderBrightness, 0.1f);
    EXPECT_FLOAT_EQ(backgroundNoiseBrightness, 0.1f);
    EXPECT_FLOAT_EQ(combine.cleanStrength, 0.75f);
    EXPECT_FLOAT_EQ(combine.blurStrength, -3.0f);  // read as written: nothing is clamped
}

TEST_F(Configuration, OnlyTheFirstElementOfEachNameIsRead) {
    load(R"(<appSettings><misc backgroundBrightness="0.5"/><misc borderBrightness="0.9"/></appSettings>
            <appSettings><shaderCombineSettings cleanStrength="9"/></appSettings>)");
    EXPECT_FLOAT_EQ(backgroundBrightness, 0.5f);
    EXPECT_FLOAT_EQ(borderBrightness, 0.1f);
    EXPECT_FLOAT_EQ(combine.cleanStrength, 0.75f);
}

TEST_F(Configuration, SectionOrderInTheFileDoesNotMatter) {
    load(R"(<appSettings><misc borderBrightness="0.4"/></appSettings>
            <markers><marker name="A" posX="1" posY="2"/></markers>)");
    EXPECT_FLOAT_EQ(borderBrightness, 0.4f);
    EXPECT_EQ(markerSet->position("A"), (ofVec3f{1, 2, 0}));
}

TEST_F(Configuration, EmptyAudioFilenameReplacesTheDefault) {
    load(R"(<appSettings><misc audioFilename=""/></appSettings>)");
    EXPECT_EQ(audioFilename, "");
}

TEST_F(Configuration, NoAppSettingsGivesOnlyTheReadersNotice) {
    load("<images/><markers/><scenes/>");
    EXPECT_EQ(log.count("pushTag - <appSettings> tag not found"), 1);
    EXPECT_FLOAT_EQ(borderBrightness, 0.1f);
}

TEST_F(Configuration, MissingFileLeavesEverythingAtItsDefaults) {
    loadConfiguration(combine, "absent.xml");
    EXPECT_EQ(audioFilename, "audio/music.mp3");
    for (const char* section : {"images", "markers", "scenes", "appSettings"})
        EXPECT_EQ(log.count(std::string("pushTag - <") + section + "> tag not found"), 1) << section;
    EXPECT_FALSE(sceneList->isRunning(0));
}

TEST_F(Configuration, MusicFileNameReadsOnlyTheMusicSetting) {
    folder.write("data/config.xml", R"(<markers><marker name="A" posX="1" posY="2"/></markers>
        <appSettings><misc audioFilename="audio/other.ogg" borderBrightness="0.9"/></appSettings>)");
    EXPECT_EQ(musicFileName(), "audio/other.ogg");
    EXPECT_FALSE(markerSet->contains("A"));
    EXPECT_FLOAT_EQ(borderBrightness, 0.1f);
    EXPECT_EQ(audioFilename, "audio/music.mp3");
    folder.write("data/other.xml", "<appSettings><misc borderBrightness=\"0.9\"/></appSettings>");
    EXPECT_EQ(musicFileName("other.xml"), "audio/music.mp3");
}

TEST_F(Configuration, HostileDocumentsEndWithDefaults) {
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<appSettings>";
    const std::string documents[] = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0", 12),
        "",
        "<appSettings><misc borderBrightness=\"0.3\"",
        nested,
        "<appSettings><misc audioFilename=\"" + std::string(300000, 'a') + "\"/></appSettings>",
    };
    for (const auto& document : documents) {
        resetProcessState();
        load(document);
        EXPECT_FLOAT_EQ(borderBrightness, 0.1f);
    }
    EXPECT_EQ(audioFilename.size(), 300000u);  // the long but well-formed name is taken as written
}

}  // namespace
