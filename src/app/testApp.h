// testApp: the production as the runner sees it. setup builds everything once, update turns the music
// position into the script time and ends the run when no scene is running, draw renders the script into
// frame buffer 0 and passes it through the post-processing chain into the window.
#pragma once

#include "app/PostProcessing.h"
#include "toolkit/ofBaseApp.h"
#include "toolkit/ofFbo.h"
#include "toolkit/ofImage.h"
#include "toolkit/ofShader.h"
#include "toolkit/ofSoundPlayer.h"

class testApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;

    void loadShaders();
    void loadSettings();

    ofFbo frameBuffers[frameBufferCount];
    int shownBuffer = 4;
    ofShader addNoiseShader;
    ofShader verticalBlurShader;
    ofShader horizontalBlurShader;
    ofShader combineShader;
    float cleanStrength = 0.75f;
    float cleanSaturation = 0.75f;
    float blurStrength = 1.5f;
    float blurSaturation = 1.5f;
    ofImage noiseImage;
    ofSoundPlayer music;
};
