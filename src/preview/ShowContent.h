// ShowContent: everything that testApp::loadContent reads from a show, held aside as one value, so that the
// preview can load a show next to the one on screen and keep whichever of the two is good.
//
// Taking the content leaves the process-wide stores empty (null) and the application's programs unloaded, until
// content is put back; nothing may draw in between. Dropping a ShowContent frees all of it, GL programs included.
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

// Moves the live content of `app` and of the process-wide stores and settings out.
ShowContent takeShowContent(testApp& app);
// Makes `content` the live content again (whatever is live now is dropped).
void putShowContent(testApp& app, ShowContent&& content);
