// testApp: the production as the runner sees it. setup builds everything once, update turns the music
// position into the script time and ends the run when no scene is running, draw renders the script into
// frame buffer 0 and passes it through the post-processing chain into the window.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>

#include "app/PostProcessing.h"
#include "app/ShowContent.h"
#include "app/StageResample.h"
#include "app/StageScale.h"
#include "toolkit/app/ofBaseApp.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofImage.h"
#include "toolkit/gl/ofShader.h"
#include "toolkit/sound/ofSoundPlayer.h"

class testApp : public ofBaseApp {
public:
    // Points the process-wide names away from the show this app owns, when they point into it.
    ~testApp() override;

    // setupFrame, loadContent, then loadMusic: the production's set-up in its order.
    void setup() override;
    void update() override;
    void draw() override;

    // The set-up steps that build the frame: log level, vertical sync, frame rate, the seed, the noise texture and
    // the frame buffers.
    void setupFrame();
    // The set-up steps that read the show from data/: readContent, then showContent.
    void loadContent();
    // Reads the show of data/ (font, shader programs, config.xml) into a new ShowContent beside the one on screen,
    // which stays on screen.
    std::unique_ptr<ShowContent> readContent() const;
    // Puts `next` on screen: the process-wide names point into it, and the show it replaces is dropped.
    void showContent(std::unique_ptr<ShowContent> next);
    // Loads the music that the show's audioFilename names and centres it.
    void loadMusic();

    // The font file that loadContent reads.
    static constexpr const char* fontFile = "data/fonts/font.vec";

    // How many pixels the stage is drawn at (the programs' --scale): auto unless set before the run.
    StageScaleRequest stageScaleRequest;
    // The pixels the stage is drawn at now: buffers 0 and 4 have them.
    const StageSize& getStageSize() const { return stageSize; }

    // The clock the automatic scale times frames by; a test may hand its own.
    std::function<std::chrono::steady_clock::time_point()> frameClock = std::chrono::steady_clock::now;

    ofFbo frameBuffers[frameBufferCount];
    int shownBuffer = 4;
    // The show on screen; null until loadContent.
    std::unique_ptr<ShowContent> content;
    ofImage noiseImage;
    ofSoundPlayer music;

private:
    // The stage's pixels for this frame, from the request and the output (the window's size).
    StageSize chooseStageSize();
    // Makes the buffers of a stage of `size` pixels and says so: "Rendering the stage at WxH", at warning level.
    void resizeStage(StageSize size);
    // Hands the frame's cost to the automatic choice.
    void timeFrame(std::chrono::steady_clock::time_point frameStart);

    StageSize stageSize;
    bool stageSizeTold = false;
    StageResample stageResample;
    AutoStageScale autoScale;
    float autoScaleNative = 0;
    std::chrono::steady_clock::time_point previousFrameStart{};
    // The frame drawn before: its fade and its script time, what the automatic scale knows of the next one.
    float previousFrameFade = 1;
    float previousFrameTime = std::numeric_limits<float>::quiet_NaN();
};
