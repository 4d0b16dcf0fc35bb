// Running testApp in render tests: a scratch data folder built from tests/data/pipeline, and a run through
// the offscreen window with the manual music clock stepped at 60 frames per second.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/testApp.h"
#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "toolkit/sound/ofSoundPlayer.h"

// Fragment programs of the four passes, from tests/data/pipeline/shaders; empty: leave the file out.
struct PassShaders {
    std::string noise = "copy.frag";
    std::string verticalBlur = "copy.frag";
    std::string horizontalBlur = "copy.frag";
    std::string combine = "combine_clean.frag";
};

// The working directory is a scratch folder while this lives; its data/ holds the config
// (tests/data/pipeline/configs/<config>), the test font, the production's dashed-line program and the
// chosen pass programs (or the production's own when `productionShaders`).
class AppDataFolder {
public:
    explicit AppDataFolder(const std::string& config, const PassShaders& shaders = {}, bool productionShaders = false)
        : folder(true) {
        namespace fs = std::filesystem;
        const fs::path data = folder.path() / "data";
        const fs::path fixtures = testDataPath("pipeline");
        fs::create_directories(data / "shaders");
        fs::create_directories(data / "fonts");
        fs::copy_file(fixtures / "configs" / config, data / "config.xml");
        fs::copy_file(fixtures / "fonts" / "font.vec", data / "fonts" / "font.vec");
        const fs::path production = fs::path(LUMARET_BIN_DATA) / "shaders";
        for (const char* name : {"dashed_line.vert", "dashed_line.frag"}) fs::copy_file(production / name, data / "shaders" / name);
        if (productionShaders) {
            for (const char* name : {"post.vert", "post_add_noise.frag", "post_vertical_blur.frag",
                                     "post_horizontal_blur.frag", "post_combine.frag"})
                fs::copy_file(production / name, data / "shaders" / name);
            return;
        }
        fs::copy_file(fixtures / "shaders" / "post.vert", data / "shaders" / "post.vert");
        const std::pair<const std::string*, const char*> passes[] = {
            {&shaders.noise, "post_add_noise.frag"},
            {&shaders.verticalBlur, "post_vertical_blur.frag"},
            {&shaders.horizontalBlur, "post_horizontal_blur.frag"},
            {&shaders.combine, "post_combine.frag"}};
        for (const auto& [source, name] : passes)
            if (!source->empty()) fs::copy_file(fixtures / "shaders" / *source, data / "shaders" / name);
    }

    ScratchFolder folder;
};

struct AppRun {
    int status = -1;
    int framesDrawn = 0;
    std::vector<Picture> frames;  // the window after each frame (unless left out)
    std::vector<StageSize> stageSizes;  // the pixels the stage was drawn at in each frame
};

// Runs `app` to its end or to `maxFrames` frames in a w by h offscreen window. Frame k > 0 follows an update
// at the music position k / 60 s in whole milliseconds, as the capture tool does. Without `keepPictures` the
// window is not read back (long runs).
inline AppRun runTestApp(testApp& app, int w, int h, int maxFrames, bool keepPictures = true) {
    struct Recorder : ofOffscreenFrameDriver {
        ofAppOffscreenWindow* window = nullptr;
        AppRun* run = nullptr;
        const testApp* app = nullptr;
        bool keepPictures = true;
        bool beforeUpdate(int frame) override {
            ofSoundSetManualPositionMS(frame * 1000 / 60);
            return true;
        }
        void frameDrawn(int) override {
            if (keepPictures) run->frames.push_back(readWindow(*window));
            run->stageSizes.push_back(app->getStageSize());
        }
    };
    resetProcessState();
    ofSoundSetOutput(ofSoundOutput::Manual);
    ofSoundSetManualPositionMS(0);
    AppRun run;
    ofAppOffscreenWindow& window = offscreenWindow(w, h);
    Recorder recorder;
    recorder.window = &window;
    recorder.run = &run;
    recorder.app = &app;
    recorder.keepPictures = keepPictures;
    window.setFrameDriver(&recorder);
    window.setMaxFrames(maxFrames);
    run.status = window.runApp(app);
    run.framesDrawn = window.getFramesDrawn();
    window.setFrameDriver(nullptr);
    return run;
}
