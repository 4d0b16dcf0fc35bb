#include "app/testApp.h"

#include <memory>

#include "app/Configuration.h"
#include "app/ProcessState.h"
#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MarkerSet.h"
#include "timeline/FrameEffects.h"
#include "timeline/SceneList.h"
#include "toolkit/ofAppRunner.h"
#include "toolkit/ofGraphics.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofRandom.h"
#include "toolkit/ofViewportPixels.h"
#include "type/VectorFont.h"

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

void testApp::loadContent() {
    vectorFont = std::make_unique<VectorFont>(fontFile);
    loadShaders();
    imageLibrary = std::make_unique<ImageLibrary>();
    markerSet = std::make_unique<MarkerSet>();
    sceneList = std::make_unique<SceneList>();
    loadSettings();
}

void testApp::loadMusic() {
    music.loadSound(audioFilename, false);
    music.setPan(0);
}

void testApp::loadShaders() {
    loadShaderPrograms(dashedLineShader, addNoiseShader, verticalBlurShader, horizontalBlurShader, combineShader);
}

void testApp::loadSettings() {
    CombineSettings combine{cleanStrength, cleanSaturation, blurStrength, blurSaturation};
    loadConfiguration(combine);
    cleanStrength = combine.cleanStrength;
    cleanSaturation = combine.cleanSaturation;
    blurStrength = combine.blurStrength;
    blurSaturation = combine.blurSaturation;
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
    // Saturating: the setting is content and is not clamped, and a grey of 1e300 must not be undefined behaviour.
    ofBackground(ofTruncateToInt(borderBrightness * 255));

    ofFbo& scene = frameBuffers[0];
    scene.begin();
    ofClear(0, 0, 0, 0);
    ofEnableBlendMode(OF_BLENDMODE_ADD);
    frameEffects.flashStrength = 0;
    frameEffects.globalFade = 1;
    sceneList->draw(scriptTime);
    ofDisableBlendMode();
    scene.end();

    runNoisePass(frameBuffers[1], addNoiseShader, frameBuffers[0], noiseImage);
    runVerticalBlurPass(frameBuffers[2], verticalBlurShader, frameBuffers[1]);
    runHorizontalBlurPass(frameBuffers[3], horizontalBlurShader, frameBuffers[2]);
    const CombineInputs combine{cleanStrength,           cleanSaturation,          blurStrength,
                                blurSaturation,          frameEffects.flashStrength, frameEffects.globalFade,
                                backgroundBrightness,    backgroundNoiseBrightness};
    runCombinePass(frameBuffers[4], combineShader, frameBuffers[0], frameBuffers[3], noiseImage, combine);
    drawLetterboxed(frameBuffers[shownBuffer], ofGetWidth(), ofGetHeight());
}
