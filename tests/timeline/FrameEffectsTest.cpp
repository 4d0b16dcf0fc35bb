/*
 * Checks what cameras, fades and shakes write into the global frameEffects, and in which order,
 * without reading any pixels. Some tests set an object's fields and draw it directly; others load
 * a script into a SceneList, where recorder objects between the effects note the values they find.
 * How many random numbers a frame used is found by taking the next one and comparing it with a
 * known position in a freshly seeded sequence. The fixture resets frameEffects around each of its
 * tests, since the objects share that one instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "timeline/Camera.h"
#include "timeline/Fade.h"
#include "timeline/FrameEffects.h"
#include "timeline/RecordingObjects.h"
#include "timeline/SceneList.h"
#include "timeline/Shake.h"
#include "toolkit/utils/ofRandom.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
// The largest float under value, used to probe window edges: below(4) is the last moment inside a
// window that ends at 4, and below(2) the last one before a window that starts at 2.
float below(float value) { return std::nextafter(value, -inf); }

// The n-th draw (1-based) of a fresh sequence from `seed`. Reseeds the generator: read the draw under test first.
int drawNumber(unsigned int seed, int n) {
    ofSeedRandom(seed);
    int value = 0;
    // To prove that k numbers were used, callers compare the next draw with number k + 1: after
    // two jitter draws it has to be the third.
    for (int i = 0; i < n; ++i) value = ofRandomRaw();
    return value;
}

// Every test starts a frame as the application does: fresh effect values.
class FrameEffectsFixture : public testing::Test {
protected:
    void SetUp() override { frameEffects = FrameEffects{}; }
    void TearDown() override { frameEffects = FrameEffects{}; }

    // The creator is given calls, so the recorders in the script append to the list that call()
    // searches.
    void loadScript(const std::string& scenes) {
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString("<scenes>" + scenes + "</scenes>"));
        ASSERT_TRUE(list.load(reader, testObjectCreator(calls)));
    }
    // One frame's scene pass as the application runs it.
    void drawFrame(float t) {
        // Recordings of the previous frame are dropped, so call() sees only the latest one. Zoom
        // and shake are left alone here because resetting them is the job of list.draw, which a
        // test below relies on.
        calls.clear();
        frameEffects.flashStrength = 0;
        frameEffects.globalFade = 1;
        list.draw(t);
    }
    const DrawCall& call(const std::string& name) const {
        // The first match wins, so recorder names should be unique within a script.
        for (const DrawCall& c : calls) {
            if (c.object == name) return c;
        }
        ADD_FAILURE() << "no call of " << name;
        return calls.front();
    }

    // Declared before list and therefore destroyed after it, so it outlives the recorders that
    // write to it.
    std::vector<DrawCall> calls;
    SceneList list;
};

// The rectangle is the whole stage scaled by zoom and shifted so that the camera position falls on
// (480, 360). For (720, 540) at 0.5, x is 480 - 360 = 120; the lower edge is 360 - 270 = 90 above
// the bottom, so y is 720 - 90 - 360 = 270.
TEST(CameraViewport, CentresThePositionAndMagnifiesAboutIt) {
    const struct {
        float posX, posY, zoom, jitterX, jitterY;
        ViewportRect expected;
    } cases[] = {
        {480, 360, 1, 0, 0, {0, 0, 960, 720}},
        {240, 180, 2, 0, 0, {0, -720, 1920, 1440}},
        {720, 540, 0.5f, 0, 0, {120, 270, 480, 360}},
        {480, 360, 1, 7.5f, -3, {7.5f, -3, 960, 720}},
        {0, 0, 1, 0, 0, {480, -360, 960, 720}},
    };
    for (const auto& c : cases) {
        const ViewportRect view = cameraViewport(c.posX, c.posY, c.zoom, c.jitterX, c.jitterY);
        SCOPED_TRACE(testing::Message() << "camera at (" << c.posX << ", " << c.posY << ") zoom " << c.zoom);
        EXPECT_FLOAT_EQ(view.x, c.expected.x);
        EXPECT_FLOAT_EQ(view.y, c.expected.y);
        EXPECT_FLOAT_EQ(view.w, c.expected.w);
        EXPECT_FLOAT_EQ(view.h, c.expected.h);
        // Measured from the buffer's bottom row (as GL takes it), the lower-left corner is
        // (480 - zoom * posX + jitterX, 360 - zoom * posY - jitterY).
        const float bufferHeight = 720;
        EXPECT_FLOAT_EQ(view.x, 480 - c.zoom * c.posX + c.jitterX);
        // The sign of jitterY flips because view.y counts downwards while this height counts
        // upwards: a jitter of -3 gives y = -3 and a lower edge 3 above the bottom.
        EXPECT_FLOAT_EQ(bufferHeight - (view.y + view.h), 360 - c.zoom * c.posY - c.jitterY);
    }
}

// An attribute that is missing (endFade) or unreadable (posY="bad") leaves the default in place,
// and loading still succeeds.
TEST(FrameEffectObjects, LoadTheirAttributesOverTheirDefaults) {
    Camera camera;
    Fade fade;
    Shake shake;
    EXPECT_EQ(camera.posX, 480);
    EXPECT_EQ(camera.posY, 360);
    EXPECT_EQ(camera.zoom, 1);
    EXPECT_EQ(fade.startFade, 1);
    EXPECT_EQ(fade.endFade, 1);
    EXPECT_EQ(shake.shakeStrength, 1);

    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scene>
        <object type="camera" name="cam" startTime="1" posX="100.5" posY="bad" zoom="0.1"/>
        <object type="fade" startFade="0.25"/>
        <object type="shake" shakeStrength="2.5" endTime="3"/>
    </scene>)"));
    // The indices passed to load count the object tags inside the current tag, so the scene has to
    // be entered first.
    ASSERT_TRUE(reader.pushTag("scene"));
    EXPECT_TRUE(camera.load(reader, 0));
    EXPECT_TRUE(fade.load(reader, 1));
    EXPECT_TRUE(shake.load(reader, 2));
    EXPECT_EQ(camera.name, "cam");
    EXPECT_EQ(camera.startTime, 1);
    EXPECT_EQ(camera.posX, 100.5f);
    EXPECT_EQ(camera.posY, 360);
    EXPECT_EQ(camera.zoom, 0.1f);
    EXPECT_EQ(fade.startFade, 0.25f);
    EXPECT_EQ(fade.endFade, 1);
    EXPECT_EQ(shake.shakeStrength, 2.5f);
    EXPECT_EQ(shake.endTime, 3);
}

TEST_F(FrameEffectsFixture, FadeRampsOverItsWindowAndWritesNothingOutside) {
    Fade fade;
    fade.startTime = 2;
    fade.endTime = 4;
    fade.startFade = 1;
    fade.endFade = 0;
    const struct {
        float t, globalFade;
    } inside[] = {{2, 1}, {3, 0.5f}, {2.5f, 0.75f}};
    for (const auto& c : inside) {
        frameEffects.globalFade = 1;
        fade.draw(c.t);
        EXPECT_FLOAT_EQ(frameEffects.globalFade, c.globalFade) << c.t;
    }
    // One float step before the end the ramp has almost reached 0, with roughly 1.2e-7 left. It
    // never gets to endFade, because the window excludes its end.
    fade.draw(below(4));
    EXPECT_NEAR(frameEffects.globalFade, 0, 1e-6);
    EXPECT_GT(frameEffects.globalFade, 0);
    for (float t : {below(2), 4.0f, 10.0f}) {
        // 0.125 is a marker: if it survives the draw, the fade wrote nothing at all, not even a
        // neutral 1.
        frameEffects.globalFade = 0.125f;
        fade.draw(t);
        EXPECT_EQ(frameEffects.globalFade, 0.125f) << t;
    }
}

// With infinite bounds the progress would be infinity divided by infinity, which is NaN; the fade
// must give its start value instead of passing that on.
TEST_F(FrameEffectsFixture, FadeOverAnEndlessWindowHoldsItsStartValue) {
    Fade fade;
    fade.startTime = -inf;
    fade.endTime = inf;
    fade.startFade = 0.25f;
    fade.endFade = 1;
    fade.draw(0);
    EXPECT_EQ(frameEffects.globalFade, 0.25f);
}

TEST_F(FrameEffectsFixture, ShakeSetsItsStrengthOnlyWhileActive) {
    Shake shake;
    shake.startTime = 1;
    shake.endTime = 2;
    shake.shakeStrength = 4;
    shake.draw(0.5f);
    EXPECT_EQ(frameEffects.shake, 0);
    shake.draw(1);
    EXPECT_EQ(frameEffects.shake, 4);
    // Cleared by hand, because a finished shake doesn't take its value back: the draw at 2 only
    // shows that nothing new is written at the excluded end.
    frameEffects.shake = 0;
    shake.draw(2);
    EXPECT_EQ(frameEffects.shake, 0);
}

// An inactive camera must leave the zoom alone, keep the pending shake for a later camera, and use
// no random numbers. If it consumed any, the jitter of all later shakes would depend on cameras
// that aren't even showing.
TEST_F(FrameEffectsFixture, AnInactiveCameraChangesNothing) {
    Camera camera;
    camera.startTime = 5;
    camera.zoom = 3;
    frameEffects.shake = 2;
    ofSeedRandom(99);
    camera.draw(1);
    EXPECT_EQ(frameEffects.zoom, 1);
    EXPECT_EQ(frameEffects.shake, 2);
    const int next = ofRandomRaw();
    EXPECT_EQ(next, drawNumber(99, 1));
}

TEST_F(FrameEffectsFixture, EffectsAreWrittenInScriptOrderWithinAFrame) {
    loadScript(R"(
        <scene startTime="0" length="10">
            <object type="recorder" name="first"/>
            <object type="shake" shakeStrength="2"/>
            <object type="recorder" name="afterShake1"/>
            <object type="shake" shakeStrength="3"/>
            <object type="recorder" name="afterShake2"/>
            <object type="camera" zoom="2"/>
            <object type="recorder" name="afterCamera1"/>
            <object type="camera" zoom="4"/>
            <object type="recorder" name="afterCamera2"/>
            <object type="fade" startFade="0.5" endFade="0.5"/>
            <object type="recorder" name="afterFade1"/>
            <object type="fade" startFade="0.25" endFade="0.25"/>
        </scene>
        <scene startTime="0" length="10"><object type="recorder" name="laterScene"/></scene>)");
    // Stale values that the first recorder must not see: drawFrame leaves these two fields alone,
    // so they can only have been reset by list.draw.
    frameEffects.zoom = 7;  // left over from an earlier frame
    frameEffects.shake = 9;
    ofSeedRandom(2024);
    drawFrame(1);

    EXPECT_EQ(call("first").effects.zoom, 1);
    EXPECT_EQ(call("first").effects.shake, 0);
    EXPECT_EQ(call("afterShake1").effects.shake, 2);
    EXPECT_EQ(call("afterShake2").effects.shake, 3);  // the later shake wins
    EXPECT_EQ(call("afterCamera1").effects.zoom, 2);
    EXPECT_EQ(call("afterCamera1").effects.shake, 0);  // the first camera consumed the shake
    EXPECT_EQ(call("afterCamera2").effects.zoom, 4);
    EXPECT_EQ(call("afterCamera2").effects.shake, 0);
    EXPECT_EQ(call("afterFade1").effects.globalFade, 0.5f);
    EXPECT_EQ(call("laterScene").effects.globalFade, 0.25f);  // the later fade wins, across scenes too
    EXPECT_EQ(call("laterScene").effects.zoom, 4);
    EXPECT_EQ(frameEffects.getZoom(), 4);
    // Only the first camera jittered: two draws, x then y; the second found no shake and drew nothing.
    const int next = ofRandomRaw();
    EXPECT_EQ(next, drawNumber(2024, 3));

    // The next frame outside every effect's reach starts from the reset values again.
    list.scenes[0]->objects.clear();
    drawFrame(1);
    EXPECT_EQ(call("laterScene").effects.zoom, 1);
    EXPECT_EQ(call("laterScene").effects.shake, 0);
    EXPECT_EQ(call("laterScene").effects.globalFade, 1);
}

// A camera takes two numbers, x and y, if a non-zero shake is pending, and then clears it. So
// shake, camera, camera uses 2, while shake, camera, shake, camera uses 4. A shake after the last
// camera uses none, since nothing turns it into jitter.
TEST_F(FrameEffectsFixture, OnlyACameraAfterANonZeroShakeDrawsRandomNumbers) {
    const struct {
        const char* objects;
        int drawsUsed;
    } cases[] = {
        {R"(<object type="camera"/><object type="shake" shakeStrength="5"/>)", 0},
        {R"(<object type="shake" shakeStrength="5"/>)", 0},
        {R"(<object type="shake" shakeStrength="0"/><object type="camera"/>)", 0},
        {R"(<object type="camera"/>)", 0},
        {R"(<object type="shake" shakeStrength="1"/><object type="camera"/>)", 2},
        {R"(<object type="shake"/><object type="camera"/><object type="camera"/>)", 2},
        {R"(<object type="shake"/><object type="camera"/><object type="shake"/><object type="camera"/>)", 4},
    };
    for (const auto& c : cases) {
        list.clear();
        loadScript(std::string("<scene>") + c.objects + "</scene>");
        ofSeedRandom(4321);
        drawFrame(0);
        const int next = ofRandomRaw();
        EXPECT_EQ(next, drawNumber(4321, c.drawsUsed + 1)) << c.objects;
    }
}

}  // namespace
