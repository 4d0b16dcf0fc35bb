/*
 * Checks the time window and the attribute loading that scene objects share, using RecordingObject
 * as a concrete Object. The window tests set startTime and endTime directly and query isActive,
 * elapsed and duration, without drawing. The load tests parse a script, enter the scene tag and
 * then load by index, since the index counts object tags below the reader's current level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "timeline/RecordingObjects.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The nearest smaller float, to test a limit from just outside: below(2) is about 1.9999999.
float below(float value) { return std::nextafter(value, -inf); }

TEST(ObjectWindow, StartIsInclusiveEndExclusiveAndNaNInactive) {
    const struct {
        float startTime, endTime, t;
        bool active;
    } cases[] = {
        {2, 5, 2, true},           {2, 5, below(2), false},  {2, 5, below(5), true},  {2, 5, 5, false},
        {2, 5, nan, false},        {2, 5, -inf, false},      {2, 5, inf, false},      {0, 999, 0, true},
        {0, 999, below(0), false}, {0, 999, below(999), true}, {0, 999, 999, false},
        // An empty or reversed window is never active.
        {3, 3, 3, false},          {5, 2, 3, false},          {5, 2, 5, false},
        {-inf, inf, 0, true},      {-inf, inf, nan, false},
    };
    std::vector<DrawCall> calls;
    RecordingObject object(calls);
    for (const auto& c : cases) {
        object.startTime = c.startTime;
        object.endTime = c.endTime;
        // A window holds t when startTime <= t < endTime, so [2, 5) takes 2 and below(5) but not
        // 5. Comparisons with NaN are false, which keeps even the window from -inf to inf inactive
        // for it.
        EXPECT_EQ(object.isActive(c.t), c.active) << "window [" << c.startTime << ", " << c.endTime << ") at " << c.t;
    }
}

TEST(ObjectWindow, ElapsedAndDurationInSceneSeconds) {
    std::vector<DrawCall> calls;
    RecordingObject object(calls);
    object.startTime = 2;
    object.endTime = 4.5f;
    EXPECT_FLOAT_EQ(object.elapsed(7.25f), 5.25f);
    // Elapsed time is not clamped: before the start it is negative, here 0 - 2.
    EXPECT_FLOAT_EQ(object.elapsed(0), -2);
    EXPECT_FLOAT_EQ(object.duration(), 2.5f);
    // 32-bit arithmetic: a tenth of a second is lost against a window end of 2^24 seconds.
    object.startTime = 0.1f;
    object.endTime = 16777216.0f;
    // Just under 2^24 neighbouring floats are 1 apart, so 16777215.9 rounds back to 16777216.
    EXPECT_EQ(object.duration(), 16777216.0f);
}

TEST(ObjectLoad, ConstructorDefaultsAndATagWithOnlyAType) {
    std::vector<DrawCall> calls;
    RecordingObject fresh(calls);
    EXPECT_EQ(fresh.name, "not set");
    EXPECT_EQ(fresh.startTime, 0);
    EXPECT_EQ(fresh.endTime, 999);

    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scene><object type="recorder"/></scene>)"));
    ASSERT_TRUE(reader.pushTag("scene"));
    RecordingObject loaded(calls);
    // A missing attribute is no error: load succeeds and leaves the values the constructor gave.
    EXPECT_TRUE(loaded.load(reader, 0));
    EXPECT_EQ(loaded.name, "not set");
    EXPECT_EQ(loaded.startTime, 0);
    EXPECT_EQ(loaded.endTime, 999);
}

TEST(ObjectLoad, ReadsTheIndexedTagAndFallsBackPerAttribute) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(R"(<scene>
        <object name="first" startTime="1" endTime="2"/>
        <other name="not an object" startTime="50"/>
        <object name="tenth" startTime="0.1" endTime="2.5x"/>
        <object name="unreadable" startTime="soon" endTime=""/>
        <object startTime="-3.5e1"/>
    </scene>)"));
    ASSERT_TRUE(reader.pushTag("scene"));
    const struct {
        int index;
        std::string name;
        float startTime, endTime;
    } cases[] = {
        {0, "first", 1, 2},
        {1, "tenth", 0.1f, 2.5f},  // 0.1 becomes the 32-bit float nearest to a tenth
        {2, "unreadable", 0, 999},
        {3, "not set", -35, 999},
    };
    for (const auto& c : cases) {
        std::vector<DrawCall> calls;
        // A new object for each case, so a value comes from this tag or from the defaults, not
        // from the case before.
        RecordingObject object(calls);
        // Index 1 is "tenth", because the tag called other is not counted. Text without a leading
        // number falls back to the default ("soon" gives 0, an empty endTime 999), while "2.5x"
        // yields the 2.5 it begins with.
        EXPECT_TRUE(object.load(reader, c.index));
        EXPECT_EQ(object.name, c.name) << "object " << c.index;
        EXPECT_EQ(object.startTime, c.startTime) << "object " << c.index;
        EXPECT_EQ(object.endTime, c.endTime) << "object " << c.index;
    }
    // Still the one level entered above: load must leave the reader where it found it, or the next
    // index would be looked up in the wrong tag.
    EXPECT_EQ(reader.getPushLevel(), 1);
}

}  // namespace
