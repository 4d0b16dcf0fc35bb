// Loads and reloads of a show into a running testApp, with GL (offscreen): a good load, each kind of broken save
// keeping the last good show with its file and line, the repair replacing it, the checker run beside the live
// show, the music decoded again only when it changed (also across rejected loads), and the files as the load read
// them handed to the watcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "preview/FileWatcher.h"
#include "preview/PreviewShowFolder.h"
#include "preview/ShowLoader.h"
#include "support/OffscreenTestSupport.h"
#include "timeline/FrameEffects.h"
#include "timeline/SceneList.h"
#include "toolkit/sound/ofSoundPlayer.h"
#include "type/VectorFont.h"

namespace {
class ShowLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        offscreenWindow(64, 48);
        resetProcessState();
        ofSoundSetOutput(ofSoundOutput::Manual);
        app.setupFrame();
        first = loader.load(app);
    }
    void TearDown() override { ofSoundSetOutput(ofSoundOutput::Device); }

    // The fixture's config with the scene "flight" renamed: a harmless edit that shows which load is live.
    static std::string renamedFlight(std::string config, const std::string& name) {
        config.replace(config.find("name=\"flight\""), 13, "name=\"" + name + "\"");
        return config;
    }
    std::string secondSceneName() const { return sceneList->scenes.at(1)->name; }

    // Every part of the live show by its identity: the stores' objects, the programs' GL names, the settings. The
    // process-wide names must point into the show the app holds.
    struct LiveParts {
        std::vector<const void*> stores;
        std::vector<unsigned> programs;
        std::vector<float> settings;
        std::string music;
    };
    LiveParts liveParts() const {
        LiveParts parts;
        const ShowContent& live = *app.content;
        parts.stores = {live.font.get(), live.images.get(), live.markers.get(), live.scenes.get()};
        EXPECT_EQ(parts.stores, (std::vector<const void*>{vectorFont, imageLibrary, markerSet, sceneList}));
        EXPECT_EQ(dashedLineShader, &live.dashedLineShader);
        const ofShader* const programs[] = {&live.dashedLineShader, &live.addNoiseShader, &live.verticalBlurShader,
                                            &live.horizontalBlurShader, &live.combineShader};
        for (const ofShader* program : programs) parts.programs.push_back(program->getInputs().program);
        const ShowSettings& settings = live.settings;
        parts.settings = {settings.backgroundBrightness,   settings.backgroundNoiseBrightness,
                          settings.borderBrightness,       settings.combine.cleanStrength,
                          settings.combine.cleanSaturation, settings.combine.blurStrength,
                          settings.combine.blurSaturation};
        parts.music = settings.audioFilename;
        return parts;
    }

    PreviewShowFolder show;
    LogCapture log;
    testApp app;
    ShowLoader loader;
    LoadOutcome first;
};
}  // namespace

TEST_F(ShowLoaderTest, AGoodLoadGoesOnScreenWithEverythingLoaded) {
    EXPECT_EQ(first.verdict, ReloadVerdict::Show);
    EXPECT_TRUE(first.problems.empty());
    ASSERT_TRUE(sceneList && imageLibrary && vectorFont);
    EXPECT_EQ(sceneList->scenes.size(), 2u);
    EXPECT_NE(imageLibrary->find("ring"), nullptr);
    EXPECT_TRUE(app.content->combineShader.isLoaded());
    EXPECT_TRUE(dashedLineShader->isLoaded());
    EXPECT_FLOAT_EQ(app.content->settings.backgroundNoiseBrightness, 0.06f);
    // Every file of the show is watched, the image files config.xml names among them.
    std::vector<std::string> watched;
    for (const WatchedFile& file : loader.watchedFiles()) watched.push_back(file.path);
    for (const char* path : {"data/config.xml", "data/fonts/font.vec", "data/shaders/post_combine.frag",
                             "data/shaders/dashed_line.vert", "data/images/ring.vec", "data/audio/none.mp3"})
        EXPECT_NE(std::find(watched.begin(), watched.end(), path), watched.end()) << path;
}

TEST_F(ShowLoaderTest, EachKindOfBrokenSaveKeepsTheLastGoodShowAndTellsWhereUntilTheRepair) {
    struct Case {
        const char* what;
        const char* file;  // data/ file written, or removed when `content` is nullptr
        const char* content;
        LoadProblem expected;  // the message must contain `expected.message`; line 0: any line above 0
    };
    const std::string config = show.read("config.xml");
    std::string unclosed = config;
    unclosed.replace(unclosed.find("</scene>"), 8, "");  // line 20 closes the first scene
    std::string missingImage = config;
    missingImage.replace(missingImage.find("images/ring.vec"), 15, "images/rings.vec");
    const Case cases[] = {
        {"config.xml not well-formed", "config.xml", unclosed.c_str(), {"data/config.xml", -1, "not well-formed: mismatched element"}},
        {"config.xml gone", "config.xml", nullptr, {"data/config.xml", 0, "could not be read"}},
        {"a fragment shader that does not compile", "shaders/post_combine.frag",
         "#version 120\nvoid main() {\n    gl_FragColor = vec4(1.0) +;\n}\n",
         {"data/shaders/post_combine.frag", 3, "error"}},
        {"a shader file gone", "shaders/post_vertical_blur.frag", nullptr,
         {"data/shaders/post_vertical_blur.frag", 0, "could not be read"}},
        {"an image file that cannot be read", "config.xml", missingImage.c_str(),
         {"data/config.xml", 5, "image file \"images/rings.vec\" could not be read"}},
        {"the font gone", "fonts/font.vec", nullptr, {"data/fonts/font.vec", 0, "could not be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = show.read(c.file);
        // The live show carries a mark that the broken load would not have.
        show.write("config.xml", renamedFlight(config, "marked"));
        ASSERT_EQ(loader.load(app).verdict, ReloadVerdict::Show);
        ASSERT_EQ(secondSceneName(), "marked");
        const SceneList* live = sceneList;

        if (c.content) show.write(c.file, c.content);
        else show.remove(c.file);
        const bool configBroken = std::string(c.file) == "config.xml";
        if (!configBroken) show.write("config.xml", renamedFlight(config, "broken"));
        const LoadOutcome broken = loader.load(app);
        EXPECT_EQ(broken.verdict, ReloadVerdict::KeepLast);
        ASSERT_FALSE(broken.problems.empty());
        const LoadProblem& problem = broken.problems.front();
        EXPECT_EQ(problem.file, c.expected.file);
        if (c.expected.line < 0) {
            EXPECT_GT(problem.line, 0);
        } else {
            EXPECT_EQ(problem.line, c.expected.line);
        }
        EXPECT_NE(problem.message.find(c.expected.message), std::string::npos) << problem.message;
        EXPECT_EQ(loader.decision().problems(), broken.problems);
        // The last good show is still the live one, whole.
        EXPECT_EQ(sceneList, live);
        EXPECT_EQ(secondSceneName(), "marked");
        EXPECT_TRUE(app.content->combineShader.isLoaded() && app.content->verticalBlurShader.isLoaded() &&
                    dashedLineShader->isLoaded());
        EXPECT_TRUE(vectorFont->glyph('A'));
        EXPECT_EQ(log.count("lumaret-preview: " + formatProblem(problem)), 1) << "the log tells it too";

        if (!configBroken) show.write(c.file, original);
        show.write("config.xml", renamedFlight(config, "repaired"));
        const LoadOutcome repaired = loader.load(app);
        EXPECT_EQ(repaired.verdict, ReloadVerdict::Show);
        EXPECT_TRUE(repaired.problems.empty());
        EXPECT_TRUE(loader.decision().problems().empty());
        EXPECT_EQ(secondSceneName(), "repaired");
        show.write("config.xml", config);
    }
}

TEST_F(ShowLoaderTest, ARejectedLoadLeavesEveryPartOfTheLiveShowAndAnAcceptedOneReplacesEveryPart) {
    const std::string config = show.read("config.xml");
    const std::string shader = show.read("shaders/post_combine.frag");
    const LiveParts before = liveParts();
    // A load that differs in every part (new settings and music too) but has a broken program: dropped whole.
    std::string changed = renamedFlight(config, "changed");
    const std::string settings = "backgroundBrightness=\"0\" backgroundNoiseBrightness=\"0.06\" borderBrightness=\"0.1\"";
    changed.replace(changed.find(settings), settings.size(),
                    "backgroundBrightness=\"0.3\" backgroundNoiseBrightness=\"0.25\" borderBrightness=\"0.2\"");
    changed.replace(changed.find("audio/none.mp3"), 14, "audio/other.mp3");
    show.write("config.xml", changed);
    show.write("shaders/post_combine.frag", "#version 120\nvoid main() { gl_FragColor = ; }\n");
    ASSERT_EQ(loader.load(app).verdict, ReloadVerdict::KeepLast);
    const LiveParts kept = liveParts();
    EXPECT_EQ(kept.stores, before.stores);
    EXPECT_EQ(kept.programs, before.programs);
    EXPECT_EQ(kept.settings, before.settings);
    EXPECT_EQ(kept.music, before.music);
    EXPECT_EQ(secondSceneName(), "flight");

    // The repair: the new load replaces every part, and every part of it is there.
    show.write("shaders/post_combine.frag", shader);
    const LoadOutcome accepted = loader.load(app);
    ASSERT_EQ(accepted.verdict, ReloadVerdict::Show);
    const LiveParts replaced = liveParts();
    for (size_t i = 0; i < before.stores.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(replaced.stores[i], nullptr);
        EXPECT_NE(replaced.stores[i], before.stores[i]) << "a store of the old load left behind";
    }
    for (size_t i = 0; i < before.programs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(replaced.programs[i], 0u);
        EXPECT_NE(replaced.programs[i], before.programs[i]) << "a program of the old load left behind";
    }
    EXPECT_EQ(replaced.settings, (std::vector<float>{0.3f, 0.25f, 0.2f, 0.75f, 0.75f, 1.5f, 1.5f}));
    EXPECT_EQ(replaced.music, "audio/other.mp3");
    EXPECT_TRUE(accepted.musicLoaded) << "the new show names other music";
    EXPECT_EQ(secondSceneName(), "changed");
}

TEST_F(ShowLoaderTest, FileNamesFromTheConfigAreLoggedWithTheirControlBytesEscaped) {
    // A name that would retitle the terminal, colour it and start a forged line.
    std::string config = show.read("config.xml");
    config.replace(config.find("images/ring.vec"), 15, "images/&#27;]2;TITLE&#7;&#27;[31m&#10;FAKE: error.vec");
    show.write("config.xml", config);
    const LoadOutcome broken = loader.load(app);
    ASSERT_EQ(broken.verdict, ReloadVerdict::KeepLast);
    const std::string escaped = "images/\\x1B]2;TITLE\\x07\\x1B[31m\\x0AFAKE: error.vec";
    EXPECT_GE(log.count(escaped), 1) << "the problem is told with the name escaped";
    for (const std::string& line : log.lines())
        for (const char c : line) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
}

TEST_F(ShowLoaderTest, TheCheckerRunsBesideTheLiveShowAndLeavesItAsItWas) {
    scriptTime = 2.5f;
    startPending = false;
    frameEffects.setGlobalFade(0.5f);
    frameEffects.setShake(3);
    app.content->settings.borderBrightness = 0.4f;  // as if the live show had set it
    const LiveParts live = liveParts();
    loader.check();
    // The checker's own finding: the music config.xml names does not exist.
    ASSERT_EQ(loader.checkReport().findings.size(), 1u);
    EXPECT_NE(loader.checkReport().findings[0].message.find("audio/none.mp3"), std::string::npos);
    const LiveParts after = liveParts();
    EXPECT_EQ(after.stores, live.stores);
    EXPECT_EQ(after.programs, live.programs);
    EXPECT_EQ(after.settings, live.settings);
    EXPECT_EQ(after.music, live.music);
    EXPECT_EQ(scriptTime, 2.5f);
    EXPECT_FALSE(startPending);
    EXPECT_EQ(frameEffects.globalFade, 0.5f);
    EXPECT_EQ(frameEffects.shake, 3.0f);
}

TEST_F(ShowLoaderTest, SettingsStartFromTheirDefaultsAtEveryLoad) {
    std::string config = show.read("config.xml");
    config.replace(config.find(" backgroundNoiseBrightness=\"0.06\""), 33, "");
    show.write("config.xml", config);
    ASSERT_EQ(loader.load(app).verdict, ReloadVerdict::Show);
    EXPECT_FLOAT_EQ(app.content->settings.backgroundNoiseBrightness, 0.1f)
        << "an attribute taken out goes back to its default";
}

TEST_F(ShowLoaderTest, TheMusicIsDecodedAgainOnlyWhenItsNameOrItsFileChanged) {
    EXPECT_TRUE(first.musicLoaded);
    EXPECT_FALSE(loader.load(app).musicLoaded);
    show.write("audio/none.mp3", "not music, but a file where there was none");
    EXPECT_TRUE(loader.load(app).musicLoaded);
    EXPECT_FALSE(loader.load(app).musicLoaded);
    std::string config = show.read("config.xml");
    config.replace(config.find("audio/none.mp3"), 14, "audio/other.mp3");
    show.write("config.xml", config);
    EXPECT_TRUE(loader.load(app).musicLoaded);
    EXPECT_EQ(loader.musicPath(), "data/audio/other.mp3");
    EXPECT_FALSE(loader.load(app).musicLoaded);
}

TEST_F(ShowLoaderTest, MusicReplacedWhileTheConfigIsBrokenIsDecodedAtTheRepair) {
    const std::string config = show.read("config.xml");
    show.write("config.xml", "<scenes><scene></scenes>");
    show.write("audio/none.mp3", "the new music");
    EXPECT_EQ(loader.load(app).verdict, ReloadVerdict::KeepLast);
    EXPECT_EQ(loader.load(app).verdict, ReloadVerdict::KeepLast) << "a second rejected load in between";
    show.write("config.xml", config);
    const LoadOutcome repaired = loader.load(app);
    EXPECT_EQ(repaired.verdict, ReloadVerdict::Show);
    EXPECT_TRUE(repaired.musicLoaded) << "the music changed since it was decoded";
}

TEST_F(ShowLoaderTest, AFileSavedAfterTheLoadReadItIsReportedByTheWatcher) {
    // As the preview does after a load: the watcher takes the files the load names. A save that lands after the
    // load read a file, before the watcher is told about it, is still a change; a file left alone is none.
    for (const char* saved : {"images/ring.vec", "config.xml", "audio/none.mp3"}) {
        SCOPED_TRACE(saved);
        FileWatcher watcher;
        loader.load(app);
        show.write(saved, show.read(saved) + "\n");
        watcher.watch(loader.watchedFiles());
        const long long later = ofGetFileSignature("data/" + std::string(saved)).modifiedNs + FileWatcher::settleTimeNs;
        EXPECT_EQ(watcher.poll(later), std::vector<std::string>{"data/" + std::string(saved)});
        EXPECT_EQ(watcher.poll(later), std::vector<std::string>{});
    }
}
