// ShowContent: everything that testApp::loadContent reads from a show, held as one value, so that the preview can
// load a show next to the one on screen and keep whichever of the two is good, whole.
//
// The process-wide stores and the application's programs and settings are the live show; one exchange swaps all of
// them with a ShowContent at once, and taking and putting back are both that exchange, so neither can leave a part
// of one show beside the other. Taking leaves the stores empty (null), the programs unloaded and the settings as an
// empty ShowContent holds them, until content is put back; nothing may draw in between. Dropping a ShowContent
// frees all of it, GL programs included.
#pragma once

#include <memory>
#include <string>

#include "app/Configuration.h"
#include "toolkit/ofShader.h"

class testApp;
class VectorFont;
class ImageLibrary;
class MarkerSet;
class SceneList;

struct ShowContent {
    ShowContent();
    ~ShowContent();
    ShowContent(ShowContent&&) noexcept;
    ShowContent& operator=(ShowContent&&) noexcept;

    std::unique_ptr<VectorFont> font;
    std::unique_ptr<ImageLibrary> images;
    std::unique_ptr<MarkerSet> markers;
    std::unique_ptr<SceneList> scenes;
    ofShader dashedLine;
    ofShader addNoise;
    ofShader verticalBlur;
    ofShader horizontalBlur;
    ofShader combine;
    std::string audioFilename;
    float backgroundBrightness = 0;
    float backgroundNoiseBrightness = 0;
    float borderBrightness = 0;
    CombineSettings combineSettings;
};

// Swaps the live content of `app`, the process-wide stores and the settings with `content`, every part of it.
void exchangeShowContent(testApp& app, ShowContent& content);
// Moves the live content out (an empty one takes its place).
ShowContent takeShowContent(testApp& app);
// Makes `content` the live content (whatever is live now is dropped).
void putShowContent(testApp& app, ShowContent&& content);
// Runs testApp::loadContent beside the live show, which stays live: returns what the load read, whole.
ShowContent loadShowContentBeside(testApp& app);
