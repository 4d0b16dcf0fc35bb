/*
 * Checks a single scene: its defaults, the mapping from script time to the scene's local time, the
 * calls to its objects and what happens when loading fails. Most tests load the fixture's scene
 * with loadScene, which builds a one-scene script, then draw at chosen times and read back what
 * the recorders noted. Local time is (t - startTime) * timeScale, and objects are called only
 * while startTime <= t < startTime + length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "timeline/RecordingObjects.h"
#include "timeline/Scene.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
float below(float value) { return std::nextafter(value, -inf); }

// A scene read from a "scenes" section whose first scene is `sceneTag` with the objects `objects`.
class SceneFixture : public testing::Test {
protected:
    void loadScene(const std::string& sceneAttributes, const std::string& objects) {
        ofxXmlSettings reader;
        // Both strings go into the XML as they are, so callers must pass well-formed attributes
        // and tags. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(reader.loadFromString("<scenes><scene " + sceneAttributes + ">" + objects + "</scene></scenes>"));
        ASSERT_TRUE(reader.pushTag("scenes"));
        ASSERT_TRUE(scene.load(reader, 0, testObjectCreator(calls)));
        EXPECT_EQ(reader.getPushLevel(), 1);
    }
    // Draws the scene at script time t and returns the local times its objects were called with.
    std::vector<float> localTimesAt(float t) {
        // Keeps only the calls of this draw. Afterwards the vector still holds them, and what
        // earlier draws recorded is lost.
        calls.clear();
        scene.draw(t);
        std::vector<float> times;
        for (const DrawCall& call : calls) times.push_back(call.localTime);
        return times;
    }

    // Declared before the scene, so it is destroyed after it: the scene's recorders hold a
    // reference to this vector.
    std::vector<DrawCall> calls;
    Scene scene;
};

TEST_F(SceneFixture, ATagWithoutAttributesStartsAtZeroForNineHundredNinetyNineSecondsAtScaleOne) {
    loadScene("", "");
    EXPECT_EQ(scene.name, "not set");
    EXPECT_EQ(scene.startTime, 0);
    EXPECT_EQ(scene.length, 999);
    EXPECT_EQ(scene.timeScale, 1);
    EXPECT_TRUE(scene.objects.empty());
}

TEST_F(SceneFixture, TimeScaleIsActionLengthOverLength) {
    const struct {
        const char* attributes;
        float timeScale;
    } cases[] = {
        {R"(length="4" actionLength="8")", 2},
        {R"(length="4")", 1},  // actionLength defaults to the length just read
        {R"(length="8" actionLength="4")", 0.5f},
        {R"(length="3" actionLength="1")", 1.0f / 3.0f},  // the 32-bit quotient
        {R"(actionLength="999")", 1},
        {R"(length="2" actionLength="0")", 0},
    };
    for (const auto& c : cases) {
        Scene fresh;
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString(std::string("<scene ") + c.attributes + "/>"));
        // The scale is how much local time passes per second of script time: 8 / 4 gives 2, an
        // action played twice as fast. Without a length the default 999 divides, so an
        // actionLength of 999 gives 1.
        ASSERT_TRUE(fresh.load(reader, 0, createObject));
        EXPECT_EQ(fresh.timeScale, c.timeScale) << c.attributes;
    }
}

TEST_F(SceneFixture, StretchedSceneMapsScriptTimeToItsOwnTimeLine) {
    loadScene(R"(name="stretched" startTime="10" length="4" actionLength="8")", R"(<object type="recorder"/>)");
    EXPECT_EQ(scene.name, "stretched");
    // (11.5 - 10) * 2 = 3.
    EXPECT_EQ(localTimesAt(11.5f), std::vector<float>{3});
    EXPECT_EQ(localTimesAt(10), std::vector<float>{0});
    EXPECT_EQ(localTimesAt(below(10)), std::vector<float>{});
    EXPECT_EQ(localTimesAt(14), std::vector<float>{});
    // Floats near 14 are about 0.00000095 apart; scaled by 2, the last moment is about 7.9999981,
    // which must stay under the action length of 8.
    const std::vector<float> nearEnd = localTimesAt(below(14));
    ASSERT_EQ(nearEnd.size(), 1u);
    EXPECT_LT(nearEnd[0], 8);
    EXPECT_NEAR(nearEnd[0], 8, 1e-5);
    EXPECT_FALSE(scene.isActive(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(SceneFixture, ZeroOrNegativeLengthIsNeverActive) {
    for (const char* attributes : {R"(startTime="5" length="0")", R"(startTime="5" length="-1")",
                                   R"(startTime="0" length="0" actionLength="3")"}) {
        calls.clear();
        // The same scene is loaded again for each attribute string, so the recorders of the
        // previous round go first.
        scene.objects.clear();
        loadScene(attributes, R"(<object type="recorder"/>)");
        for (float t : {-1.0f, 0.0f, 4.0f, 5.0f, 5.5f}) {
            // A length of 0 gives the empty window [5, 5) and -1 the reversed [5, 4). In the third
            // case the scale would have 0 as its divisor, but no object may be called with the
            // result.
            EXPECT_FALSE(scene.isActive(t)) << attributes << " at " << t;
            EXPECT_TRUE(localTimesAt(t).empty()) << attributes << " at " << t;
        }
    }
}

TEST_F(SceneFixture, ZeroActionLengthHoldsLocalTimeAtZero) {
    loadScene(R"(startTime="1" length="3" actionLength="0")", R"(<object type="recorder"/>)");
    // The scale is 0 / 3 = 0, so the scene is active through [1, 4) and keeps calling its objects
    // while their time stands still.
    for (float t : {1.0f, 2.0f, below(4)}) EXPECT_EQ(localTimesAt(t), std::vector<float>{0}) << t;
    EXPECT_TRUE(localTimesAt(4).empty());
}

TEST_F(SceneFixture, EveryObjectIsCalledInDocumentOrderActiveOrNot) {
    loadScene(R"(length="10")", R"(
        <object type="recorder" name="early" endTime="2"/>
        <object type="recorder" name="late" startTime="5"/>
        <object type="recorder" name="beyond" startTime="8" endTime="100"/>)");
    // At 6 the windows are [0, 2), [5, 999) and [8, 100), so only "late" is active. The scene does
    // not filter: each object has to check isActive itself before it shows anything.
    scene.draw(6);
    ASSERT_EQ(callNames(calls), (std::vector<std::string>{"early", "late", "beyond"}));
    EXPECT_FALSE(calls[0].active);
    EXPECT_TRUE(calls[1].active);
    EXPECT_FALSE(calls[2].active);
    // The object's window reaches past the scene's end, but the scene stops calling it there.
    EXPECT_EQ(localTimesAt(below(10)).size(), 3u);
    EXPECT_TRUE(localTimesAt(10).empty());
}

TEST_F(SceneFixture, DestroyingTheSceneDestroysItsObjects) {
    const int aliveBefore = RecordingObject::alive;
    {
        Scene owner;
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString(R"(<scene><object type="recorder"/><object type="recorder"/></scene>)"));
        // The recorders live in owner but write to the fixture's vector, which outlives the block.
        ASSERT_TRUE(owner.load(reader, 0, testObjectCreator(calls)));
        EXPECT_EQ(RecordingObject::alive, aliveBefore + 2);
    }
    // The scene owns its objects: leaving the block must take the count back down by two.
    EXPECT_EQ(RecordingObject::alive, aliveBefore);
}

TEST_F(SceneFixture, AFailingObjectFailsTheSceneAndTheReaderReturnsToItsLevel) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scenes><scene>
        <object type="recorder" name="before"/><object type="failing"/><object type="recorder" name="after"/>
    </scene></scenes>)"));
    ASSERT_TRUE(reader.pushTag("scenes"));
    // The failing object leaves the reader a level too deep, and the scene must undo that as well
    // as its own step into the tag. "after" is not read.
    EXPECT_FALSE(scene.load(reader, 0, testObjectCreator(calls)));
    EXPECT_EQ(reader.getPushLevel(), 1);
    // The objects before the failure stay until the caller destroys the scene.
    ASSERT_EQ(scene.objects.size(), 1u);
    EXPECT_EQ(scene.objects[0]->name, "before");
}

TEST_F(SceneFixture, AMissingSceneTagFails) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<scenes><scene/></scenes>"));
    ASSERT_TRUE(reader.pushTag("scenes"));
    // Indices start at 0, so index 1 asks for a second scene that does not exist. The load fails
    // without moving the reader.
    EXPECT_FALSE(scene.load(reader, 1, createObject));
    EXPECT_EQ(reader.getPushLevel(), 1);
}

}  // namespace
