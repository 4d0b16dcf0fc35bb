// Times written in the music's bars and beats, scenes that follow each other and objects that last to their
// scene's end, read through the production's loaders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "map/Launch.h"
#include "timeline/RecordingObjects.h"
#include "timeline/SceneList.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

constexpr const char* tempo120 = R"(<appSettings><music bpm="120" beatsPerBar="4" firstBeat="0"/></appSettings>)";

class ScriptTimes : public testing::Test {
protected:
    void load(const std::string& settings, const std::string& scenes) {
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString("<scenes>" + scenes + "</scenes>" + settings));
        ASSERT_TRUE(list.load(reader, testObjectCreator(calls)));
        EXPECT_EQ(reader.getPushLevel(), 0);
    }
    const Object& object(size_t scene, size_t index) const { return *list.scenes.at(scene)->objects.at(index); }
    // The script times at which the object first and last draws active, on a clock of whole milliseconds.
    std::pair<double, double> activeSpan(const std::string& name, int untilMS) {
        double first = -1, last = -1;
        for (int ms = 0; ms <= untilMS; ++ms) {
            calls.clear();
            list.draw(static_cast<float>(ms / 1000.0));
            for (const DrawCall& call : calls) {
                if (call.object != name || !call.active) continue;
                if (first < 0) first = ms / 1000.0;
                last = ms / 1000.0;
            }
        }
        return {first, last};
    }

    std::vector<DrawCall> calls;
    SceneList list;
};

TEST_F(ScriptTimes, BarBeatTimesLandOnTheMusicWhereverTheSceneStartsAndWhateverItsScale) {
    // At 120 bpm bar 5 is 8 s and "5:3" is 9 s of music, in every scene.
    load(tempo120, R"(
        <scene name="plain" startTime="0" length="20"><object type="recorder" name="a" startTime="5:3" endTime="6:1"/></scene>
        <scene name="late" startTime="3:1" length="20"><object type="recorder" name="b" startTime="5:3" endTime="6:1"/></scene>
        <scene name="fast" startTime="2.5" length="10" actionLength="20"><object type="recorder" name="c" startTime="5:3" endTime="6:1"/></scene>
        <scene name="slow" startTime="1" length="16" actionLength="4"><object type="recorder" name="d" startTime="5:3" endTime="6:1"/></scene>)");
    EXPECT_EQ(list.tempo.bpm, 120);
    EXPECT_EQ(list.scenes[1]->startTime, 4.0f);
    const struct {
        size_t scene;
        float start, end;  // local seconds
    } cases[] = {{0, 9, 10}, {1, 5, 6}, {2, 13, 15}, {3, 2, 2.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(list.scenes[c.scene]->name);
        EXPECT_EQ(object(c.scene, 0).startTime, c.start);
        EXPECT_EQ(object(c.scene, 0).endTime, c.end);
    }
    // Drawn on a clock of whole milliseconds, each shows from 9 s of music to just before 10 s.
    for (const char* name : {"a", "b", "c", "d"}) {
        SCOPED_TRACE(name);
        const auto [first, last] = activeSpan(name, 10100);
        EXPECT_DOUBLE_EQ(first, 9.0);
        EXPECT_DOUBLE_EQ(last, 9.999);
    }
}

TEST_F(ScriptTimes, TheFirstBeatAndTheBarLengthPlaceTheGrid) {
    load(R"(<appSettings><music bpm="90" beatsPerBar="3" firstBeat="0.5"/></appSettings>)",
         R"(<scene startTime="2:1"><object type="recorder" startTime="3:2.5"/></scene>)");
    // A beat is 2/3 s; bar 2 starts 3 beats after 0.5 s, bar 3 beat 2.5 is 7.5 beats after it.
    EXPECT_EQ(list.scenes[0]->startTime, 2.5f);
    EXPECT_EQ(object(0, 0).startTime, static_cast<float>(0.5 + 7.5 * 2 / 3.0) - 2.5f);
}

TEST_F(ScriptTimes, WithoutATempoABarBeatReadsAsTheNumberItStartsWith) {
    // Every stored script reads as it did: the tag is what gives the colon its meaning.
    load("", R"(<scene startTime="2:1"><object type="recorder" startTime="5:3" endTime="6:1"/></scene>)");
    EXPECT_FALSE(list.tempo.isKnown());
    EXPECT_EQ(list.scenes[0]->startTime, 2);
    EXPECT_EQ(object(0, 0).startTime, 5);
    EXPECT_EQ(object(0, 0).endTime, 6);
}

TEST_F(ScriptTimes, SecondsStayValidBesideBarsAndBeats) {
    load(tempo120, R"(<scene startTime="1.25" length="7"><object type="recorder" startTime="0.5" endTime="3:1"/></scene>)");
    EXPECT_EQ(list.scenes[0]->startTime, 1.25f);
    EXPECT_EQ(object(0, 0).startTime, 0.5f);
    EXPECT_EQ(object(0, 0).endTime, 2.75f);
}

TEST_F(ScriptTimes, AfterStartsWhereThePreviousSceneInTheDocumentEnds) {
    load(tempo120, R"(
        <scene name="one" startTime="0" length="8"/>
        <scene name="two" startTime="after" length="4.5" actionLength="9"/>
        <scene name="three" startTime="after" length="3"/>
        <scene name="overlay" startTime="2:1" length="1"/>
        <scene name="four" startTime="after" length="2"/>)");
    const float starts[] = {0, 8, 12.5f, 2, 3};
    ASSERT_EQ(list.scenes.size(), std::size(starts));
    for (size_t i = 0; i < std::size(starts); ++i) EXPECT_EQ(list.scenes[i]->startTime, starts[i]) << i;
}

TEST_F(ScriptTimes, AfterOnTheFirstSceneKeepsTheDefaultStart) {
    load("", R"(<scene startTime="after" length="3"/>)");
    EXPECT_EQ(list.scenes[0]->startTime, 0);
}

TEST_F(ScriptTimes, EndLastsToTheEndOfTheScenesAction) {
    load(tempo120, R"(
        <scene name="plain" length="6"><object type="recorder" startTime="1" endTime="end"/></scene>
        <scene name="scaled" startTime="after" length="4" actionLength="10"><object type="recorder" name="s" startTime="2" endTime="end"/></scene>)");
    EXPECT_EQ(object(0, 0).endTime, 6);
    EXPECT_EQ(object(1, 0).endTime, 10);
    // It shows to the last millisecond of its scene.
    const auto [first, last] = activeSpan("s", 10500);
    EXPECT_DOUBLE_EQ(first, 6.8);
    EXPECT_DOUBLE_EQ(last, 9.999);
}

TEST_F(ScriptTimes, ALandingMayBeAMomentOfTheMusic) {
    load(tempo120, R"(
        <scene startTime="3:1" length="40">
            <object type="launch" startTime="2" landTime="7:2.5" startMarker="a" endMarker="b"/>
            <object type="launch" startTime="1" landTime="4.75" flightTime="2" startMarker="a" endMarker="b"/>
            <object type="launch" startTime="1" flightTime="2.5" startMarker="a" endMarker="b"/>
        </scene>)");
    // Bar 7 beat 2.5 is 12.75 s of music, 8.75 s into a scene that starts at 4 s.
    EXPECT_EQ(static_cast<const Launch&>(object(0, 0)).flightTime, 6.75f);
    EXPECT_EQ(static_cast<const Launch&>(object(0, 1)).flightTime, 3.75f);
    EXPECT_EQ(static_cast<const Launch&>(object(0, 2)).flightTime, 2) << "flightTime alone stays whole seconds";
}

}  // namespace
