#include "app/testApp.h"

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "timeline/FrameEffects.h"
#include "timeline/SceneList.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofViewportPixels.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"
#include "type/VectorFont.h"

testApp::~testApp() {
    if (content && sceneList == content->scenes.get()) pointNamesAt(nullptr);
}

void testApp::setup() {
    setupFrame();
    loadContent();
    loadMusic();
}

void testApp::setupFrame() {
    ofSetLogLevel(OF_LOG_VERBOSE);
    ofSetVerticalSync(true);
    ofSetFrameRate(60);
    // Replaces the runner's clock seed, so every run draws the same numbers.
    ofSeedRandom(12345);
    createNoiseTexture(noiseImage);
    allocateFrameBuffers(frameBuffers);
    shownBuffer = 4;
}

void testApp::loadContent() { showContent(readContent()); }

std::unique_ptr<ShowContent> testApp::readContent() const {
    // The production's set-up order: the font before anything that measures text, the programs, then config.xml.
    auto next = std::make_unique<ShowContent>();
    next->font = std::make_unique<VectorFont>(fontFile);
    loadShaderPrograms(next->dashedLineShader, next->addNoiseShader, next->verticalBlurShader,
                       next->horizontalBlurShader, next->combineShader);
    loadConfiguration(*next);
    return next;
}

void testApp::showContent(std::unique_ptr<ShowContent> next) {
    content.swap(next);
    pointNamesAt(content.get());
    // `next` now holds the show that was on screen; nothing points into it any more when it is dropped here.
}

void testApp::loadMusic() {
    music.loadSound(content->settings.audioFilename, false);
    music.setPan(0);
}

void testApp::update() {
    if (startPending) {
        music.play();
        startPending = false;
    } else {
        scriptTime = static_cast<float>(music.getPositionMS()) / 1000.0f;
    }
    if (!sceneList->isRunning(scriptTime)) ofExit(0);
}

void testApp::draw() {
    ShowContent& show = *content;
    const ShowSettings& settings = show.settings;
    // Saturating: the setting is content and is not clamped, and a grey of 1e300 must not be undefined behaviour.
    ofBackground(ofTruncateToInt(settings.borderBrightness * 255));

    const auto frameStart = frameClock();
    const StageSize wanted = chooseStageSize();
    // Buffers are made in a frame that is drawn: a frame run for its effects alone (a seek's, a capture's before
    // its still) makes none.
    if ((wanted != stageSize || !stageSizeTold) && !ofDrawingPause::active()) resizeStage(wanted);

    ofFbo& scene = frameBuffers[0];
    beginStage(scene);
    ofClear(0, 0, 0, 0);
    ofEnableBlendMode(OF_BLENDMODE_ADD);
    frameEffects.flashStrength = 0;
    frameEffects.globalFade = 1;
    sceneList->draw(scriptTime);
    previousFrameFade = frameEffects.globalFade;
    previousFrameTime = scriptTime;
    ofDisableBlendMode();
    scene.end();

    runNoisePass(frameBuffers[1], show.addNoiseShader, stageResample.glowSource(frameBuffers[0]), noiseImage);
    runVerticalBlurPass(frameBuffers[2], show.verticalBlurShader, frameBuffers[1]);
    runHorizontalBlurPass(frameBuffers[3], show.horizontalBlurShader, frameBuffers[2]);
    ofFbo& glow = stageResample.glowAtStagePixels(frameBuffers[3]);
    const CombineSettings& mix = settings.combine;
    const CombineInputs combine{mix.cleanStrength,          mix.cleanSaturation,         mix.blurStrength,
                                mix.blurSaturation,         frameEffects.flashStrength,  frameEffects.globalFade,
                                settings.backgroundBrightness, settings.backgroundNoiseBrightness};
    runCombinePass(frameBuffers[4], show.combineShader, frameBuffers[0], glow, noiseImage, combine);
    drawLetterboxed(frameBuffers[shownBuffer], ofGetWidth(), ofGetHeight());
    if (stageScaleRequest.kind == StageScaleRequest::Kind::Auto) timeFrame(frameStart);
}

StageSize testApp::chooseStageSize() {
    const float native = nativeStageScale(ofGetWidth(), ofGetHeight());
    switch (stageScaleRequest.kind) {
        case StageScaleRequest::Kind::Fixed: return stageSizeAtScale(stageScaleRequest.value);
        case StageScaleRequest::Kind::Native: return stageSizeAtScale(native);
        case StageScaleRequest::Kind::Auto: break;
    }
    // A new output (the window resized, the canvas's pixel ratio changed) is a new choice.
    if (native != autoScaleNative) {
        autoScale = AutoStageScale(native);
        autoScaleNative = native;
    }
    // Read before this frame is drawn: the fade of the one before (fades are gradual, so the next is as dark) and
    // whether the scenes on stage changed since; no pixel is read back.
    const StageMoment moment{previousFrameFade, sceneList->activeScenesDiffer(previousFrameTime, scriptTime)};
    return stageSizeAtScale(autoScale.scaleFor(moment));
}

void testApp::resizeStage(StageSize size) {
    if (size != stageSize) {
        allocateFrameBuffers(frameBuffers, size);
        stageSize = size;
    }
    stageResample.allocate(size);
    stageSizeTold = true;
    ofLog(OF_LOG_WARNING, "Rendering the stage at %dx%d", size.width, size.height);
}

void testApp::timeFrame(std::chrono::steady_clock::time_point frameStart) {
    if (autoScale.measuring()) ofFinish();
    const auto now = frameClock();
    const double work = std::chrono::duration<double>(now - frameStart).count();
    const double interval = previousFrameStart == std::chrono::steady_clock::time_point{}
                                ? 0
                                : std::chrono::duration<double>(frameStart - previousFrameStart).count();
    previousFrameStart = frameStart;
    autoScale.frameDone(work, interval);
}
