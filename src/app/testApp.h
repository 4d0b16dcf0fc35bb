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
    // setupFrame, loadContent, then loadMusic: the production's set-up in its order.
    void setup() override;
    void update() override;
    void draw() override;

    // The set-up steps that build the frame: log level, vertical sync, frame rate, the seed, the noise texture and
    // the frame buffers.
    void setupFrame();
    // The set-up steps that read the show from data/: the font, the shader programs, the three content stores
    // (created anew) and config.xml. Run again, they replace what they loaded before (the author preview reloads
    // this way); the settings then start from the values they hold, so a reload puts them back first.
    void loadContent();
    // Loads the music that audioFilename names and centres it.
    void loadMusic();

    void loadShaders();
    void loadSettings();

    // The font file that loadContent reads.
    static constexpr const char* fontFile = "data/fonts/font.vec";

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
