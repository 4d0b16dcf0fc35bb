// Launch drawn through the offscreen window with the program's dashed-line shader: growth of the line, dashes,
// the landing flash and disc.
#include "map/Launch.h"
#include "map/MapRenderSupport.h"
#include "toolkit/gl/ofGraphics.h"

namespace {

const Rgb white{200, 200, 200};
const char* kMarkers = R"(<marker name="Start" posX="100" posY="500"/><marker name="End" posX="500" posY="500"/>
                          <marker name="Near" posX="50" posY="300"/><marker name="Far" posX="250" posY="300"/>)";

// Lit runs of columns between x0 and x1: the arcs here are single-valued in x, so each dash is one run.
struct Columns {
    int runs = 0;
    int firstLit = -1;
    int lastLit = -1;
};

Columns litColumns(const TexturePixels& picture, int x0, int x1, int y0, int y1) {
    Columns c;
    bool previous = false;
    for (int x = x0; x <= x1; ++x) {
        bool lit = countLit(picture, x, y0, x, y1) > 0;
        if (lit && !previous) ++c.runs;
        if (lit) {
            if (c.firstLit < 0) c.firstLit = x;
            c.lastLit = x;
        }
        previous = lit;
    }
    return c;
}

class LaunchRender : public MapRender {
protected:
    void SetUp() override {
        MapRender::SetUp();
        loadDashedLineShader();
    }
    void load(Launch& launch, const std::string& attributes) {
        ASSERT_TRUE(loadObject(launch, R"(<object type="launch" startMarker="Start" endMarker="End" flightTime="4" )" +
                                           attributes + "/>"));
    }
};

TEST_F(LaunchRender, LineReachesHalfItsArcAtHalfItsFlightTime) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    load(launch, R"(style="solid")");
    // The arc is symmetric about x = 300, so half its length ends there.
    Columns half = litColumns(drawFrame([&] { launch.draw(2); }), 0, stageWidth - 1, 380, 520);
    EXPECT_EQ(half.runs, 1);
    EXPECT_NEAR(half.firstLit, 100, 1);
    EXPECT_NEAR(half.lastLit, 300, 2);
    Columns start = litColumns(drawFrame([&] { launch.draw(0); }), 0, stageWidth - 1, 0, stageHeight - 1);
    EXPECT_LE(start.lastLit, 101);  // nothing of the line but at most its first point
    TexturePixels whole = drawFrame([&] { launch.draw(4); });
    Columns full = litColumns(whole, 0, stageWidth - 1, 380, 520);
    EXPECT_EQ(full.runs, 1);
    EXPECT_NEAR(full.lastLit, 500, 1);
    EXPECT_GT(countPixels(whole, 299, 399, 301, 401, &white), 0);  // the middle of the arc, in white
}

TEST_F(LaunchRender, DashedStylesShowGapsAndSolidNone) {
    InstalledMarkers markers(kMarkers);
    struct Case {
        const char* style;
        int minRuns, maxRuns;
    };
    // About 459 units of arc in periods of 11: some 42 dashes; the runs of columns may merge a few.
    for (const Case& c : {Case{"normal", 30, 45}, Case{"solid", 1, 1}, Case{"Solid", 30, 45}}) {
        SCOPED_TRACE(c.style);
        Launch launch;
        load(launch, std::string("style=\"") + c.style + "\"");
        Columns columns = litColumns(drawFrame([&] { launch.draw(4); }), 101, 499, 380, 520);
        EXPECT_GE(columns.runs, c.minRuns);
        EXPECT_LE(columns.runs, c.maxRuns);
    }
}

TEST_F(LaunchRender, DashPatternKeepsItsSizeOnScreenUnderZoom) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    ASSERT_TRUE(loadObject(launch, R"(<object type="launch" startMarker="Near" endMarker="Far" flightTime="1"
        arcPeakOffsetY="100"/>)"));
    Columns plain = litColumns(drawFrame([&] { launch.draw(1); }), 51, 249, 200, 320);
    // A camera that magnifies twice about the origin: twice the arc on screen, so twice the dashes.
    Columns zoomed = litColumns(drawFrame([&] {
                                    frameEffects.zoom = 2;
                                    ofPushMatrix();
                                    ofScale(2, 2, 1);
                                    launch.draw(1);
                                    ofPopMatrix();
                                }),
                                101, 499, 400, 640);
    EXPECT_GE(plain.runs, 15);
    EXPECT_NEAR(static_cast<double>(zoomed.runs) / plain.runs, 2.0, 0.3);
}

TEST_F(LaunchRender, FlashAfterArrivalAndGrowingDisc) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    load(launch, R"(size="2" endTime="20")");
    struct Case {
        float t;
        float flash;
        int discRadius;  // 15 x size x min(time since arrival / 1.5, 1); 0: no disc
    };
    const Case cases[] = {
        {4, 0, 0},
        {4.1f, (1 - 3 * 0.1f) * 2 * 0.25f, 2},
        {4.75f, 0, 15},
        {6, 0, 30},
        {19, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        TexturePixels picture = drawFrame([&] { launch.draw(c.t); });
        EXPECT_NEAR(frameEffects.flashStrength, c.flash, 1e-5f);
        // Below the end marker, where the line never goes, the disc shows as white out to its radius.
        if (c.discRadius == 0) {
            EXPECT_EQ(countLit(picture, 495, 503, 505, 540), 0);
        } else {
            EXPECT_EQ(colourAt(picture, 500, 500 + c.discRadius / 2), white);
            EXPECT_EQ(countLit(picture, 495, 500 + c.discRadius + 2, 505, 500 + c.discRadius + 6), 0);
        }
    }
    // After the window: nothing drawn, no flash.
    TexturePixels after = drawFrame([&] { launch.draw(20); });
    EXPECT_EQ(frameEffects.flashStrength, 0.0f);
    EXPECT_EQ(countLit(after, 0, 0, stageWidth - 1, stageHeight - 1), 0);
}

// A plain line drawn after an arc in the same frame is whole: it reads neither the arc's distances nor its program.
TEST_F(LaunchRender, LaterDrawingDoesNotReadTheArcDistances) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    load(launch, "");
    const ofVec3f line[2] = {{100, 600, 0}, {860, 600, 0}};
    Columns columns = litColumns(drawFrame([&] {
                                     launch.draw(1);
                                     ofSetColor(255, 255, 255);
                                     ofDrawPolyline(line, 2, false);
                                 }),
                                 101, 859, 598, 602);
    EXPECT_EQ(columns.runs, 1);
}

TEST_F(LaunchRender, WithoutTheShaderTheWholeArcIsAPlainLine) {
    InstalledMarkers markers(kMarkers);
    Launch launch;
    load(launch, "");
    dashes.unload();
    EXPECT_EQ(litColumns(drawFrame([&] { launch.draw(0); }), 101, 499, 380, 520).runs, 1) << "program not loaded";
    dashedLineShader = nullptr;
    EXPECT_EQ(litColumns(drawFrame([&] { launch.draw(0); }), 101, 499, 380, 520).runs, 1) << "no program at all";
}

}  // namespace
