// ShowContent: everything one load reads from a show's data folder (the font, the image library, the marker set,
// the script, the five shader programs and the settings of config.xml), owned by one value.
//
// Content code reaches the show through the process-wide names vectorFont, imageLibrary, markerSet, sceneList and
// dashedLineShader; they point into the show on screen and own nothing. That lets a second show be read beside
// the one on screen (the author preview reloads this way) and then be put on screen whole, or dropped whole,
// without either show ever lending a part to the other.
#pragma once

#include <memory>
#include <string>

#include "app/Configuration.h"
#include "toolkit/gl/ofShader.h"

class VectorFont;
class ImageLibrary;
class MarkerSet;
class SceneList;

struct ShowContent {
    // An empty show: empty image library, marker set and script; no font; programs not loaded; default settings.
    ShowContent();
    ~ShowContent();
    ShowContent(const ShowContent&) = delete;
    ShowContent& operator=(const ShowContent&) = delete;

    std::unique_ptr<VectorFont> font;
    std::unique_ptr<ImageLibrary> images;
    std::unique_ptr<MarkerSet> markers;
    std::unique_ptr<SceneList> scenes;
    ofShader dashedLineShader;
    ofShader addNoiseShader;
    ofShader verticalBlurShader;
    ofShader horizontalBlurShader;
    ofShader combineShader;
    ShowSettings settings;
};

// Points the process-wide names into `content` (at nothing when null).
void pointNamesAt(ShowContent* content);

// Points the process-wide names into `content` for its lifetime, then back where they pointed before.
class LiveShowContent {
public:
    explicit LiveShowContent(ShowContent* content);
    ~LiveShowContent();
    LiveShowContent(const LiveShowContent&) = delete;
    LiveShowContent& operator=(const LiveShowContent&) = delete;

private:
    VectorFont* font;
    ImageLibrary* images;
    MarkerSet* markers;
    SceneList* scenes;
    ofShader* dashedLine;
};
