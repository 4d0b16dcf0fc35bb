/*
 * Checks how a camera travels from one view to another, from the inside out. The easing curves
 * come first, then glideView, which blends two views at an eased progress, and last a Camera
 * loaded from XML whose viewAt joins the two over its time window. Expected numbers come from
 * closed formulas or hand-worked cases. The final test also draws, and so touches the global
 * frameEffects, which it resets before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "timeline/Camera.h"
#include "timeline/CameraGlide.h"
#include "timeline/FrameEffects.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

// The values pin the formulas: smooth is 3p² - 2p³, so 0.25 gives 0.1875 - 0.03125 = 0.15625; in
// is p²; out is 1 - (1 - p)², so 0.25 gives 1 - 0.5625 = 0.4375. Progress outside 0 to 1 is
// clamped, and NaN counts as 0.
TEST(Easing, EachCurveRunsFromZeroToOneAndHasItsShape) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Easing easing;
        float p, eased;
    } cases[] = {
        {Easing::linear, 0.25f, 0.25f}, {Easing::smooth, 0.25f, 0.15625f}, {Easing::smooth, 0.5f, 0.5f},
        {Easing::in, 0.5f, 0.25f},      {Easing::out, 0.5f, 0.75f},        {Easing::out, 0.25f, 0.4375f},
        {Easing::linear, -1, 0},        {Easing::smooth, 2, 1},            {Easing::in, nan, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ease(c.easing, c.p), c.eased) << static_cast<int>(c.easing) << " " << c.p;
    for (Easing easing : {Easing::linear, Easing::smooth, Easing::in, Easing::out}) {
        // Compared exactly, not approximately: a curve that ended a rounding error short of 1
        // would leave a glide just beside its target.
        EXPECT_EQ(ease(easing, 0), 0);
        EXPECT_EQ(ease(easing, 1), 1);
        // Never backwards.
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float e = ease(easing, i / 100.0f);
            EXPECT_GE(e, previous);
            previous = e;
        }
    }
}

// Keywords are case-sensitive, and an unknown or empty one falls back to smooth instead of
// failing.
TEST(Easing, IsNamedByItsKeywordAndDefaultsToSmooth) {
    EXPECT_EQ(easingNamed("linear"), Easing::linear);
    EXPECT_EQ(easingNamed("in"), Easing::in);
    EXPECT_EQ(easingNamed("out"), Easing::out);
    EXPECT_EQ(easingNamed("smooth"), Easing::smooth);
    EXPECT_EQ(easingNamed("Linear"), Easing::smooth);
    EXPECT_EQ(easingNamed(""), Easing::smooth);
}

// With a ratio of 2.8 each quarter multiplies the zoom by about 1.294, so halfway it is about
// 1.673, not the 1.9 of a straight line.
TEST(GlideView, ZoomChangesByEqualRatiosInEqualTimes) {
    const CameraView from{480, 360, 1};
    const CameraView to{480, 360, 2.8f};
    // Linear in its logarithm: each quarter multiplies the zoom by the same 2.8^(1/4).
    const float step = std::pow(2.8f, 0.25f);
    float previous = 1;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const float zoom = glideView(from, to, quarter / 4.0f).zoom;
        EXPECT_NEAR(zoom / previous, step, 1e-5) << quarter;
        previous = zoom;
    }
    EXPECT_NEAR(glideView(from, to, 0.5f).zoom, std::sqrt(2.8f), 1e-6);
}

TEST(GlideView, TheCentreFollowsTheZoomSoTheGlideZoomsAboutOneFixedPoint) {
    // From the world to Europe: the stage point that keeps its place on screen stays put at every moment.
    const CameraView from{480, 350, 1};
    const CameraView to{492, 262, 2.8f};
    // Screen x = 480 + zoom * (P - posX): solving for the P that both ends put at the same screen place.
    const double fixedX = (from.x * from.zoom - to.x * to.zoom) / (from.zoom - to.zoom);
    const double fixedY = (from.y * from.zoom - to.y * to.zoom) / (from.zoom - to.zoom);
    const double screenX = 480 + from.zoom * (fixedX - from.x);
    const double screenY = 360 + from.zoom * (fixedY - from.y);
    // The fixed point is about (498.67, 213.11) and shows at about (498.67, 223.11) for both end
    // views. To hold it there the centre must follow 1 / zoom: at 0.5 it has already covered about
    // 63% of its way.
    for (float e : {0.1f, 0.37f, 0.5f, 0.9f}) {
        const CameraView view = glideView(from, to, e);
        EXPECT_NEAR(480 + view.zoom * (fixedX - view.x), screenX, 1e-3) << e;
        EXPECT_NEAR(360 + view.zoom * (fixedY - view.y), screenY, 1e-3) << e;
    }
}

// Equal zooms leave 1 / zoom constant, so it can't weight the centre; the plain progress does,
// giving 100 + 200 * 0.25 = 150.
TEST(GlideView, WithoutAChangeOfZoomTheCentreMovesWithTheProgress) {
    const CameraView view = glideView({100, 200, 2}, {300, 100, 2}, 0.25f);
    EXPECT_EQ(view.x, 150);
    EXPECT_EQ(view.y, 175);
    EXPECT_EQ(view.zoom, 2);
}

TEST(GlideView, EndsExactlyOnItsValuesAndCopesWithZoomsWithoutALogarithm) {
    const CameraView from{480, 350, 1};
    const CameraView to{492.37f, 262.1f, 2.8f};
    for (float e : {0.0f, -0.5f}) {
        EXPECT_EQ(glideView(from, to, e).x, from.x);
        EXPECT_EQ(glideView(from, to, e).zoom, from.zoom);
    }
    EXPECT_EQ(glideView(from, to, 1).x, to.x);
    EXPECT_EQ(glideView(from, to, 1).y, to.y);
    EXPECT_EQ(glideView(from, to, 1).zoom, to.zoom);
    // A negative zoom has no logarithm, so the blend falls back to straight lines: -1 + 2 * 0.5 =
    // 0 for the zoom and 10 * 0.5 = 5 for x.
    const CameraView throughZero = glideView({0, 0, -1}, {10, 10, 1}, 0.5f);
    EXPECT_EQ(throughZero.zoom, 0);
    EXPECT_EQ(throughZero.x, 5);
}

std::unique_ptr<Camera> cameraFrom(const std::string& attributes) {
    ofxXmlSettings reader;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(reader.loadFromString("<object type=\"camera\" " + attributes + "/>"));
    auto camera = std::make_unique<Camera>();
    EXPECT_TRUE(camera->load(reader, 0));
    return camera;
}

TEST(CameraGlide, AMissingToValueStaysAtItsStartAndAStillCameraIsUnchanged) {
    const auto still = cameraFrom(R"(posX="100" posY="200" zoom="2" startTime="0" endTime="4")");
    EXPECT_FALSE(still->glides);
    const CameraView at = still->viewAt(2);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 200);
    EXPECT_EQ(at.zoom, 2);

    const auto glide = cameraFrom(R"(posX="100" posY="200" zoom="2" toPosX="300" easing="linear" startTime="1" endTime="5")");
    EXPECT_TRUE(glide->glides);
    EXPECT_EQ(glide->easing, Easing::linear);
    // Linear progress is (t - 1) / 4, so 4.5 gives 0.875 and x = 100 + 200 * 0.875 = 275. With no
    // toPosY or toZoom, y and zoom must not move at all.
    const struct {
        float t, x;
    } cases[] = {{1, 100}, {2, 150}, {3, 200}, {4.5f, 275}, {4.99f, 299.5f}};
    for (const auto& c : cases) {
        const CameraView view = glide->viewAt(c.t);
        EXPECT_FLOAT_EQ(view.x, c.x) << c.t;
        EXPECT_EQ(view.y, 200);
        EXPECT_EQ(view.zoom, 2);
    }
}

TEST(CameraGlide, EasesSmoothlyByDefaultAndPublishesTheZoomOfTheMoment) {
    const auto glide = cameraFrom(R"(zoom="1" toZoom="4" startTime="0" endTime="2")");
    EXPECT_EQ(glide->easing, Easing::smooth);
    // A quarter of the window is eased to 0.15625, so the zoom is 4^0.15625, about 1.24.
    EXPECT_NEAR(glide->viewAt(0.5f).zoom, std::pow(4.0f, ease(Easing::smooth, 0.25f)), 1e-6);
    frameEffects = FrameEffects{};
    glide->draw(1);
    EXPECT_FLOAT_EQ(frameEffects.getZoom(), 2);
    frameEffects = FrameEffects{};
}

}  // namespace
