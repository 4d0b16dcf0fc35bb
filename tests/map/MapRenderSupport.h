// Render-test helpers of the map objects: a 960 by 720 stage buffer drawn as the application's scene pass
// does (transparent black, additive light), the program's marker set, image library and dashed-line shader
// installed for one test, and pixel queries over regions of the picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "map/ImageLibrary.h"
#include "map/Launch.h"
#include "map/MapTestSupport.h"
#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "timeline/FrameEffects.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofGraphics.h"

class MapRender : public testing::Test {
protected:
    static constexpr int stageWidth = 960;
    static constexpr int stageHeight = 720;

    void SetUp() override {
        offscreenWindow(64, 48);
        stage.allocate(stageWidth, stageHeight);
        previousLibrary = imageLibrary;
        imageLibrary = &library;
        previousDashes = dashedLineShader;
        dashedLineShader = &dashes;
        frameEffects = FrameEffects{};
    }
    void TearDown() override {
        imageLibrary = previousLibrary;
        dashedLineShader = previousDashes;
        dashes.unload();
        frameEffects = FrameEffects{};
    }

    // Fills the library from "image" tags; filenames may name fixtures of tests/data/map by "@name".
    void installImages(std::string images) {
        for (size_t at; (at = images.find('@')) != std::string::npos;) images.replace(at, 1, testDataPath("map/"));
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString("<images>" + images + "</images>"));
        ASSERT_TRUE(imageLibrary->load(reader));
    }
    void loadDashedLineShader() {
        ASSERT_TRUE(dashes.load(std::string(LUMARET_BIN_DATA) + "/shaders/dashed_line.vert",
                                std::string(LUMARET_BIN_DATA) + "/shaders/dashed_line.frag"));
    }

    // One scene pass in which `drawScene` draws; returns the stage picture, row 0 = stage y 0.
    template <typename Draw>
    TexturePixels drawFrame(Draw drawScene) {
        stage.begin();
        ofClear(0, 0, 0, 0);
        ofEnableBlendMode(OF_BLENDMODE_ADD);
        frameEffects.flashStrength = 0;
        frameEffects.globalFade = 1;
        drawScene();
        ofDisableBlendMode();
        stage.end();
        return readTexture(stage.getTextureReference());
    }

    ofFbo stage;
    // The test's own library and dashed-line program, installed as the program's while the test runs.
    ImageLibrary library;
    ofShader dashes;
    ImageLibrary* previousLibrary = nullptr;
    ofShader* previousDashes = nullptr;
};

inline Rgb colourAt(const TexturePixels& pixels, int x, int y) {
    const unsigned char* p = pixels.at(x, y);
    return {p[0], p[1], p[2]};
}

inline bool isLit(const TexturePixels& pixels, int x, int y) { return colourAt(pixels, x, y) != Rgb{0, 0, 0}; }

// How many pixels of the box [x0, x1] × [y0, y1] have exactly `colour`, or are lit at all when none is given.
inline int countPixels(const TexturePixels& pixels, int x0, int y0, int x1, int y1, const Rgb* colour = nullptr) {
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, pixels.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, pixels.width - 1); ++x)
            n += colour ? colourAt(pixels, x, y) == *colour : isLit(pixels, x, y);
    return n;
}

inline int countLit(const TexturePixels& pixels, int x0, int y0, int x1, int y1) {
    return countPixels(pixels, x0, y0, x1, y1);
}
