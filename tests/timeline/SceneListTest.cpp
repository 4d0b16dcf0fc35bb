/*
 * Checks a whole script of scenes: loading it from XML, asking whether it runs at a given time,
 * and drawing it. A test parses the text, lets SceneList::load build the scenes through an object
 * factory, then looks at the scenes, the reader's level or the calls that recorders noted. Loading
 * starts with the reader at the top level and must end there, whether it succeeds or fails.
 * Drawing also touches the global frameEffects, which outlives a single test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "timeline/FrameEffects.h"
#include "timeline/RecordingObjects.h"
#include "timeline/SceneList.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
// The nearest smaller float, for times just before a scene's start or end.
float below(float value) { return std::nextafter(value, -inf); }

std::vector<std::string> sceneNames(const SceneList& list) {
    std::vector<std::string> names;
    for (const auto& scene : list.scenes) names.push_back(scene->name);
    return names;
}

TEST(SceneListLoad, AFailedObjectKeepsOnlyTheScenesBeforeAndLeavesTheReaderAtTheTop) {
    std::vector<DrawCall> calls;
    // A baseline, because the recorder count is shared by all tests in the process.
    const int aliveBefore = RecordingObject::alive;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(
        <images/>
        <scenes>
            <scene name="one"><object type="recorder"/></scene>
            <scene name="two"><object type="recorder"/><object type="failing"/></scene>
            <scene name="three"><object type="recorder"/></scene>
        </scenes>
        <appSettings><misc audioFilename="audio/after.mp3"/></appSettings>)"));
    SceneList list;
    // The failing object enters a tag and does not leave it, so the list has to bring the reader
    // back itself. A scene counts only when all its objects load: "two" is dropped although its
    // first object was fine.
    EXPECT_FALSE(list.load(reader, testObjectCreator(calls)));
    EXPECT_EQ(sceneNames(list), std::vector<std::string>{"one"});
    // The failing scene's recorder went with it; the third scene was never read.
    EXPECT_EQ(RecordingObject::alive, aliveBefore + 1);
    EXPECT_EQ(reader.getPushLevel(), 0);
    // Finding a tag that follows the scenes shows that a caller can go on reading its settings
    // after the failure.
    ASSERT_TRUE(reader.pushTag("appSettings"));
    EXPECT_EQ(reader.getAttribute("misc", "audioFilename", ""), "audio/after.mp3");
}

TEST(SceneListLoad, ALaunchWithoutItsMarkersFailsItsSceneInTheProductionScript) {
    LogCapture quiet;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(
        <scenes>
            <scene name="one"><object type="camera"/></scene>
            <scene name="two"><object type="fade"/><object type="launch" startMarker="here"/></scene>
            <scene name="three"/>
        </scenes>)"));
    SceneList list;
    // This launch has a startMarker but no endMarker, which makes its load fail. With the plain
    // createObject the outcome is the same as with the test's failing object: only the scenes
    // before it stay.
    EXPECT_FALSE(list.load(reader, createObject));
    EXPECT_EQ(sceneNames(list), std::vector<std::string>{"one"});
    EXPECT_EQ(reader.getPushLevel(), 0);
}

TEST(SceneListLoad, WithoutAScenesTagTheListIsEmptyAndNeverRunning) {
    LogCapture log;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<scene/><images/>"));
    SceneList list;
    // A scene tag at the top level does not count as a script; without the enclosing scenes tag
    // load returns false and logs it.
    EXPECT_FALSE(list.load(reader, createObject));
    EXPECT_TRUE(list.scenes.empty());
    EXPECT_FALSE(list.isRunning(0));
    EXPECT_EQ(reader.getPushLevel(), 0);
    EXPECT_EQ(log.count("scenes"), 1);
}

TEST(SceneListLoad, ReadsTheFirstScenesTagIgnoringOtherTagsAndAReloadReplacesTheScript) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(
        <scenes><scene name="a"/><note/><scene name="b"><object type="camera"/><other/></scene></scenes>
        <scenes><scene name="ignored"/></scenes>)"));
    SceneList list;
    EXPECT_TRUE(list.load(reader, createObject));
    EXPECT_EQ(sceneNames(list), (std::vector<std::string>{"a", "b"}));
    // Only object tags become objects; the tag called other is passed over without failing the
    // scene.
    EXPECT_EQ(list.scenes[1]->objects.size(), 1u);

    ofxXmlSettings other;
    ASSERT_TRUE(other.loadFromString(R"(<scenes><scene name="c"/></scenes>)"));
    // The second load starts from an empty list, so "a" and "b" are gone rather than followed by
    // "c".
    EXPECT_TRUE(list.load(other, createObject));
    EXPECT_EQ(sceneNames(list), std::vector<std::string>{"c"});
    list.clear();
    EXPECT_TRUE(list.scenes.empty());
}

TEST(SceneListRunning, TrueWhileSomeSceneIsActive) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scenes>
        <scene startTime="0" length="2"/>
        <scene startTime="3" length="2"/>
        <scene startTime="4" length="3"/>
    </scenes>)"));
    SceneList list;
    ASSERT_TRUE(list.load(reader, createObject));
    // The windows are [0, 2), [3, 5) and [4, 7). At 2.5 the list is not running although two
    // scenes are still to come, and at 4.5 two scenes overlap.
    const struct {
        float t;
        bool running;
    } cases[] = {{0, true},   {below(2), true}, {2, false},     {2.5f, false}, {3, true},
                 {4.5f, true}, {below(7), true}, {7, false},     {below(0), false},
                 {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) EXPECT_EQ(list.isRunning(c.t), c.running) << c.t;
}

TEST(SceneListRunning, AScriptStartingAfterZeroIsNotRunningAtZero) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scenes><scene startTime="0.5" length="10"/></scenes>)"));
    SceneList list;
    ASSERT_TRUE(list.load(reader, createObject));
    // False here means not yet started: isRunning alone cannot tell a script that is over from one
    // that has not begun or is in a gap.
    EXPECT_FALSE(list.isRunning(0));
    EXPECT_TRUE(list.isRunning(0.5f));
}

TEST(SceneListDraw, OverlappingScenesDrawInDocumentOrder) {
    std::vector<DrawCall> calls;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scenes>
        <scene startTime="0" length="5">
            <object type="recorder" name="a1"/><object type="unknown"/><object type="recorder" name="a2"/>
        </scene>
        <scene startTime="2" length="5"><object type="recorder" name="b1"/></scene>
        <scene startTime="0" length="1"><object type="recorder" name="c1"/></scene>
    </scenes>)"));
    SceneList list;
    {
        // The unknown object logs a warning while loading; the inner block ends the capture before
        // the drawing starts.
        LogCapture quiet;
        ASSERT_TRUE(list.load(reader, testObjectCreator(calls)));
    }
    // At 3 the windows [0, 5) and [2, 7) are active and [0, 1) is over; at 0.5 it is the first and
    // the third. The order is that of the document, so a later scene draws after an earlier one.
    list.draw(3);
    EXPECT_EQ(callNames(calls), (std::vector<std::string>{"a1", "a2", "b1"}));
    // Recorders append to the same vector, so it is emptied between two draws.
    calls.clear();
    list.draw(0.5f);
    EXPECT_EQ(callNames(calls), (std::vector<std::string>{"a1", "a2", "c1"}));
    EXPECT_FLOAT_EQ(calls[2].localTime, 0.5f);
}

TEST(SceneListDraw, ResetsTheCameraValuesEvenWithNoSceneActiveAndLeavesFlashAndFade) {
    SceneList list;
    frameEffects = FrameEffects{};
    frameEffects.zoom = 3;
    frameEffects.shake = 2;
    frameEffects.flashStrength = 0.25f;
    frameEffects.globalFade = 0.5f;
    // The list holds no scene, so the reset of zoom and shake comes from draw itself and not from
    // an object. Flash and fade must keep their values across it.
    list.draw(0);
    EXPECT_EQ(frameEffects.zoom, 1);
    EXPECT_EQ(frameEffects.shake, 0);
    EXPECT_EQ(frameEffects.flashStrength, 0.25f);
    EXPECT_EQ(frameEffects.globalFade, 0.5f);
    // Puts the global back to its defaults, so that the values set here do not reach later tests.
    frameEffects = FrameEffects{};
}

}  // namespace
