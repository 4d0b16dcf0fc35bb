// Renderer state, primitives and frame buffers, drawn through the offscreen window and read back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/OffscreenTestSupport.h"
#include "toolkit/app/ofBaseApp.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofRenderer.h"

namespace {

constexpr int W = 40, H = 30;

// Runs one frame of a w by h window on a black background with `draw` as the app's draw.
Picture drawOneFrame(const std::function<void()>& draw, int w = W, int h = H) {
    struct OneFrameApp : ofBaseApp {
        std::function<void()> body;
        void draw() override { body(); }
    } app;
    app.body = draw;
    ofAppOffscreenWindow& window = offscreenWindow(w, h);
    window.setMaxFrames(1);
    ofBackground(0);
    window.runApp(app);
    return readWindow(window);
}

// A filled rectangle from two triangles of the fan primitive: a big circle clipped by the viewport covers it.
void fillEverything() { ofCircle(0, 0, 10000); }

bool lit(const Rgb& c) { return c.r > 128 || c.g > 128 || c.b > 128; }

TEST(Graphics, WindowViewPutsPointXYOnPixelXYFromTheTopLeft) {
    Picture picture = drawOneFrame([] {
        ofSetColor(255, 0, 0);
        ofCircle(5.5f, 4.5f, 2);
    });
    EXPECT_EQ(picture.at(5, 4), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(5, H - 1 - 4), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.at(W - 1 - 5, 4), (Rgb{0, 0, 0}));
}

TEST(Graphics, ViewportIsMeasuredFromTheTopEdgeOfTheCurrentTarget) {
    ofFbo fbo;
    Picture picture = drawOneFrame([&] {
        fbo.allocate(W, H);
        fbo.begin();
        ofClear(0, 0, 0, 255);
        ofSetColor(0, 255, 0);
        ofViewport(0, 0, 20, 10);  // GL rows H - 10 .. H - 1 of the buffer
        fillEverything();
        fbo.end();
        ofSetColor(255, 0, 0);
        ofViewport(0, 0, 20, 10);  // the top 10 rows of the window
        fillEverything();
    });
    EXPECT_EQ(picture.at(2, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(19, 9), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(20, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.at(2, 10), (Rgb{0, 0, 0}));

    TexturePixels buffer = readTexture(fbo.getTextureReference());
    EXPECT_EQ(buffer.at(2, H - 1)[1], 255);
    EXPECT_EQ(buffer.at(19, H - 10)[1], 255);
    EXPECT_EQ(buffer.at(2, H - 11)[1], 0);
    EXPECT_EQ(buffer.at(20, H - 1)[1], 0);
}

TEST(Graphics, FrameBufferViewHasNoFlipAndDrawsRowZeroAtTheTop) {
    ofFbo fbo;
    Picture picture = drawOneFrame([&] {
        fbo.allocate(W, H);
        fbo.begin();
        ofClear(0, 0, 0, 255);
        ofSetColor(255, 255, 0);
        ofCircle(6.5f, 3.5f, 2);  // buffer pixel (6, 3): row 3 counted from row 0
        fbo.end();
        ofSetColor(255);
        fbo.draw(0, 0, W, H);
        // After end the window's view is back: (30, 25) is near the bottom right.
        ofSetColor(0, 0, 255);
        ofCircle(30.5f, 25.5f, 2);
    });
    TexturePixels buffer = readTexture(fbo.getTextureReference());
    EXPECT_EQ(buffer.at(6, 3)[0], 255);
    EXPECT_EQ(buffer.at(6, H - 1 - 3)[0], 0);
    EXPECT_EQ(picture.at(6, 3), (Rgb{255, 255, 0}));
    EXPECT_EQ(picture.at(6, H - 1 - 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.at(30, 25), (Rgb{0, 0, 255}));
}

TEST(Graphics, EndRestoresThePreviousViewport) {
    ofFbo fbo;
    Picture picture = drawOneFrame([&] {
        fbo.allocate(W, H);
        ofViewport(20, 0, 20, 30);  // right half of the window
        fbo.begin();
        ofClear(0, 0, 0, 255);
        fbo.end();
        ofSetColor(255);
        fillEverything();
    });
    EXPECT_EQ(picture.at(5, 15), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.at(25, 15), (Rgb{255, 255, 255}));
}

TEST(Graphics, AdditiveBlendingAddsSourceTimesAlphaToColourAndAlpha) {
    struct Case {
        int alpha;
        int times;
        int expectedRed;
        int expectedAlpha;
    };
    for (const Case& c : {Case{255, 1, 100, 255}, Case{255, 2, 200, 255}, Case{128, 1, 50, 64}, Case{128, 2, 100, 128}}) {
        ofFbo fbo;
        drawOneFrame([&] {
            fbo.allocate(8, 8);
            fbo.begin();
            ofClear(0, 0, 0, 0);
            ofEnableBlendMode(OF_BLENDMODE_ADD);
            ofSetColor(100, 0, 0, c.alpha);
            for (int i = 0; i < c.times; ++i) ofCircle(4, 4, 100);
            ofDisableBlendMode();
            fbo.end();
        });
        TexturePixels buffer = readTexture(fbo.getTextureReference());
        EXPECT_NEAR(buffer.at(3, 3)[0], c.expectedRed, 1) << c.alpha << " x" << c.times;
        EXPECT_NEAR(buffer.at(3, 3)[3], c.expectedAlpha, 1) << c.alpha << " x" << c.times;
    }
}

// After a lost context the renderer's buffer and programs are gone; dropped, they are made anew by the next draw.
TEST(Graphics, DrawsAgainAfterTheRendererForgetsItsObjects) {
    Picture picture = drawOneFrame([] {
        ofSetColor(255, 0, 0);
        ofCircle(8.5f, 8.5f, 3);
        ofRendererForgetResources();
        ofSetColor(0, 255, 0);
        ofCircle(28.5f, 18.5f, 3);
    });
    EXPECT_EQ(picture.at(8, 8), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(28, 18), (Rgb{0, 255, 0}));
}

TEST(Graphics, PolylineIsAStripOrALoop) {
    const ofVec3f corners[] = {{5.5f, 5.5f, 0}, {30.5f, 5.5f, 0}, {30.5f, 20.5f, 0}};
    for (bool closed : {false, true}) {
        Picture picture = drawOneFrame([&] {
            ofSetColor(255);
            ofSetLineWidth(1);
            ofDrawPolyline(corners, 3, closed);
        });
        EXPECT_TRUE(lit(picture.at(18, 5))) << closed;
        EXPECT_TRUE(lit(picture.at(30, 12))) << closed;
        // The closing segment from (30.5, 20.5) back to (5.5, 5.5) passes (18, 13).
        EXPECT_EQ(lit(picture.at(18, 13)), closed);
    }
}

TEST(Graphics, ADrawKeepsAllItsVerticesWhereverTheStreamedBufferStartsOver) {
    // A rectangle streams 6 positions of 3 floats and 6 texture coordinates of 2; filler points 3 floats each.
    constexpr long pointBytes = 3 * sizeof(float), positionBytes = 6 * pointBytes, rectBytes = positionBytes + 6 * 2 * sizeof(float);
    constexpr long wholeFits = (ofRendererStreamBytes - rectBytes) / pointBytes;    // after this many points the rectangle fits
    constexpr long positionsFit = (ofRendererStreamBytes - positionBytes) / pointBytes;  // ... or its positions alone
    std::vector<float> offscreen(3 * (ofRendererStreamBytes / pointBytes), -1000.0f);
    auto points = [&](long count) {
        ofVertices vertices;
        vertices.positions = offscreen.data();
        vertices.count = static_cast<int>(count);
        ofRendererDraw(GL_POINTS, vertices);
    };
    for (long filler : {0L, wholeFits, wholeFits + 1, positionsFit, positionsFit + 1}) {
        const long restartsBefore = ofRendererStreamRestarts();
        Picture picture = drawOneFrame([&] {
            // A buffer all but full, whatever came before, then one that starts over holding `filler` points.
            points(ofRendererStreamBytes / pointBytes);
            points(filler);
            ofSetColor(255, 0, 0);
            ofRect(0, 0, W, H);
        });
        int red = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) red += picture.at(x, y) == Rgb{255, 0, 0};
        EXPECT_EQ(red, W * H) << filler << " filler points";
        EXPECT_GE(ofRendererStreamRestarts() - restartsBefore, 1) << filler << " filler points";
    }
}

TEST(Graphics, TransformStackTranslatesScalesAndPops) {
    Picture picture = drawOneFrame([] {
        ofSetColor(255, 0, 0);
        ofPushMatrix();
        ofTranslate(20, 10);
        ofScale(2, 2);
        ofCircle(3, 3, 1.5f);  // lands on (26, 16) with radius 3
        ofPopMatrix();
        ofSetColor(0, 255, 0);
        ofCircle(3.5f, 3.5f, 1.5f);  // untransformed again
    });
    EXPECT_EQ(picture.at(26, 16), (Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(3, 3), (Rgb{0, 255, 0}));
    EXPECT_EQ(picture.at(8, 8), (Rgb{0, 0, 0}));
}

TEST(Graphics, MultisampledBufferIsResolvedWhenItsTextureIsAskedForAfterDrawing) {
    ofFbo fbo;
    TexturePixels first, second;
    drawOneFrame([&] {
        ofFbo::Settings settings;
        settings.width = W;
        settings.height = H;
        settings.numSamples = 4;
        fbo.allocate(settings);
        fbo.begin();
        ofClear(0, 0, 0, 0);
        ofSetColor(255);
        ofCircle(20, 15, 8);
        fbo.end();
        first = readTexture(fbo.getTextureReference());
        fbo.begin();
        ofClear(0, 0, 0, 0);
        fbo.end();
        second = readTexture(fbo.getTextureReference());
    });
    EXPECT_EQ(fbo.getNumSamples(), 4);
    EXPECT_EQ(first.at(20, 15)[0], 255);
    EXPECT_EQ(first.at(2, 2)[0], 0);
    // Four samples give partial coverage somewhere along the disc's edge.
    bool partial = false;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) partial |= first.at(x, y)[0] > 0 && first.at(x, y)[0] < 255;
    EXPECT_TRUE(partial);
    EXPECT_EQ(second.at(20, 15)[0], 0);
}

TEST(Graphics, FrameBufferDefaultsAreARectangleTextureClampedAndLinear) {
    ofFbo fbo;
    drawOneFrame([&] { fbo.allocate(W, H); });
    const ofTexture& texture = fbo.getTextureReference();
    ASSERT_TRUE(texture.isAllocated());
    EXPECT_EQ(texture.getTarget(), static_cast<GLenum>(GL_TEXTURE_RECTANGLE));
    GLint wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
    glBindTexture(GL_TEXTURE_RECTANGLE, texture.getId());
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MAG_FILTER, &magFilter);
    glBindTexture(GL_TEXTURE_RECTANGLE, 0);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
}

}  // namespace

namespace {

TEST(Graphics, PausedDrawingTouchesNoPixelAndLeavesTheColourSetDuringIt) {
    ofFbo fbo;
    Picture picture = drawOneFrame([&] {
        fbo.allocate(W, H);
        ofSetColor(255, 0, 0);
        {
            ofDrawingPause pause;
            // Nothing of this reaches a pixel: no clear, no buffer, no circle.
            ofClear(0, 0, 255, 255);
            fbo.begin();
            ofClear(0, 255, 0, 255);
            fbo.end();
            fbo.draw(0, 0, W, H);
            fillEverything();
            ofSetColor(0, 200, 0);
        }
        // The colour set last while paused is the one in force afterwards.
        ofCircle(5.5f, 4.5f, 2);
    });
    EXPECT_EQ(picture.at(5, 4), (Rgb{0, 200, 0}));
    EXPECT_EQ(picture.at(30, 20), (Rgb{0, 0, 0}));
}

}  // namespace

TEST(Graphics, ABufferWithAViewOfFewerUnitsScalesPointsViewportsAndLineWidths) {
    // 80 by 60 pixels under a 40 by 30 view: two pixels a unit.
    ofFbo fbo;
    drawOneFrame([&] {
        fbo.allocate(2 * W, 2 * H);
        fbo.begin(W, H);
        ofClear(0, 0, 0, 255);
        ofSetColor(255, 0, 0);
        ofCircle(5.5f, 4.5f, 2);  // around pixel (11, 9)
        ofSetColor(0, 255, 0);
        const ofVec3f across[2] = {{2, 15, 0}, {38, 15, 0}};  // one unit wide: rows 29 and 30
        ofDrawPolyline(across, 2, false);
        ofSetLineWidth(2);
        const ofVec3f down[2] = {{30, 2, 0}, {30, 28, 0}};  // two units wide: columns 58 to 61
        ofDrawPolyline(down, 2, false);
        ofSetLineWidth(1);
        ofSetColor(0, 0, 255);
        ofViewport(0, 0, 10, 5);  // 20 by 10 pixels: GL rows 50 to 59, measured from the top edge
        fillEverything();
        fbo.end();
    });
    TexturePixels buffer = readTexture(fbo.getTextureReference());
    EXPECT_EQ(buffer.at(11, 9)[0], 255);
    EXPECT_EQ(buffer.at(5, 4)[0], 0);
    for (int row : {28, 31}) EXPECT_EQ(buffer.at(20, row)[1], 0) << "row " << row;
    for (int row : {29, 30}) EXPECT_EQ(buffer.at(20, row)[1], 255) << "row " << row;
    for (int column : {57, 62}) EXPECT_EQ(buffer.at(column, 40)[1], 0) << "column " << column;
    for (int column : {58, 59, 60, 61}) EXPECT_EQ(buffer.at(column, 40)[1], 255) << "column " << column;
    EXPECT_EQ(buffer.at(19, 50)[2], 255);
    EXPECT_EQ(buffer.at(20, 59)[2], 0);
    EXPECT_EQ(buffer.at(19, 49)[2], 0);
}

TEST(Graphics, AWindowLineOfOnePixelStaysAGlLineAndAWiderOneCoversItsWidth) {
    // One pixel: GL's own line, lighting one row; three pixels: three rows, the same on every GL.
    Picture picture = drawOneFrame([] {
        ofSetColor(255, 255, 255);
        const ofVec3f thin[2] = {{2, 5, 0}, {38, 5, 0}};
        ofDrawPolyline(thin, 2, false);
        ofSetLineWidth(3);
        const ofVec3f wide[2] = {{2, 20.5f, 0}, {38, 20.5f, 0}};
        ofDrawPolyline(wide, 2, false);
        ofSetLineWidth(1);
    });
    int thinRows = 0, wideRows = 0;
    for (int y = 0; y < 12; ++y) thinRows += lit(picture.at(20, y));
    for (int y = 13; y < H; ++y) wideRows += lit(picture.at(20, y));
    EXPECT_EQ(thinRows, 1);
    EXPECT_EQ(wideRows, 3);
    for (int y : {19, 20, 21}) EXPECT_TRUE(lit(picture.at(20, y))) << "row " << y;
}
