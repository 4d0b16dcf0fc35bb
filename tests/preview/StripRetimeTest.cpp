// A retime dragged on the strip as config.xml's attribute texts: each time in the form its attribute has (seconds,
// a bar and beat, a keyword that ties it to its neighbours), an object's times in its scene's local seconds.
#include <gtest/gtest.h>

#include "preview/StripRetime.h"
#include "preview/TimelineObjectFixture.h"

namespace {
using Part = TimelineRetime::Part;

const std::string document = R"(<scenes>
  <scene name="intro" startTime="0" length="8">
    <object type="bogus" startTime="1"/>
    <object type="launch" startTime="1" endTime="end" flightTime="2"/>
    <object type="text" startTime="3:1" endTime="6"/>
  </scene>
  <scene name="fast" startTime="after" length="4" actionLength="8">
    <object type="fade" startTime="0.5" endTime="7" landTime="9:1"/>
  </scene>
</scenes>
)";

// The script the strip made of it: the unknown "bogus" made no object, so the launch is the first (tag 1).
TimelineScript script(bool tempo) {
    TimelineScript shown;
    const TimelineScene intro{"1 intro", 2, 0, 8,
                              {timelineObject(TimelineKind::Launch, "oslo", 4, 1, 8, 3, 1),
                               timelineObject(TimelineKind::Text, "", 5, 4, 6, std::nullopt, 2)},
                              1};
    const TimelineScene fast{"2 fast", 7, 8, 12, {timelineObject(TimelineKind::Fade, "", 8, 8.25, 11.5, 16, 0)}, 2};
    shown.scenes = {intro, fast};
    if (tempo) shown.tempo = MusicTempo{120};
    return shown;
}
}  // namespace

TEST(StripRetime, EachTimeIsWrittenInItsOwnForm) {
    struct Case {
        const char* what;
        bool tempo;
        TimelineRetime retime;
        ScriptElement element;
        std::vector<AttributeChange> changes;
    };
    const Case cases[] = {
        {"a scene in seconds", false, {Part::Scene, 0, 0, 0, 1.5}, {0, {}}, {{"startTime", "1.5"}}},
        {"a scene's end keeps its pace", false, {Part::SceneEnd, 1, 0, 12, 13}, {1, {}},
         {{"length", "5"}, {"actionLength", "10"}}},
        {"its start: the end stays", false, {Part::SceneStart, 0, 0, 0, 0.75}, {0, {}},
         {{"startTime", "0.75"}, {"length", "7.25"}}},
        {"its end", true, {Part::SceneEnd, 0, 0, 8, 9.5}, {0, {}}, {{"length", "9.5"}}},
        {"\"after\" becomes a bar and beat with a tempo", true, {Part::Scene, 1, 0, 8, 9}, {1, {}}, {{"startTime", "5:3"}}},
        {"\"after\" becomes seconds without one", false, {Part::Scene, 1, 0, 8, 9}, {1, {}}, {{"startTime", "9"}}},
        {"an object's start, after a tag that made nothing", true, {Part::ObjectStart, 0, 0, 1, 1.5}, {0, 1},
         {{"startTime", "1.5"}}},
        {"\"end\" becomes a bar and beat", true, {Part::ObjectEnd, 0, 0, 8, 7}, {0, 1}, {{"endTime", "4:3"}}},
        {"a bar and beat stays one", true, {Part::ObjectStart, 0, 1, 4, 4.5}, {0, 2}, {{"startTime", "3:2"}}},
        {"a landing is added, in bars and beats", true, {Part::Landing, 0, 0, 3, 3.5}, {0, 1}, {{"landTime", "2:4"}}},
        {"or in seconds", false, {Part::Landing, 0, 0, 3, 3.5}, {0, 1}, {{"landTime", "3.5"}}},
        // The second scene runs its local clock twice as fast: 8.5 s of script time is its local 1 s.
        {"local seconds of a scaled scene", true, {Part::ObjectStart, 1, 0, 8.25, 8.5}, {1, 0}, {{"startTime", "1"}}},
        {"its landing stays a bar and beat", true, {Part::Landing, 1, 0, 16, 15}, {1, 0}, {{"landTime", "8:3"}}},
    };
    for (const Case& c : cases) {
        const RetimeEdit edit = retimeEdit(script(c.tempo), c.retime, document);
        EXPECT_EQ(edit.error, "") << c.what;
        EXPECT_EQ(edit.element, c.element) << c.what;
        EXPECT_EQ(edit.changes, c.changes) << c.what;
    }
    const RetimeEdit object = retimeEdit(script(false), {Part::Landing, 0, 0, 3, 3.5}, document);
    EXPECT_EQ(object.what, "launch oslo in scene 1 intro");
    EXPECT_EQ(object.line, 4);
}

TEST(StripRetime, AScriptThatNoLongerMatchesTheBytesIsNotWritten) {
    // A line added above the scenes: the strip's lines are those of another text.
    const RetimeEdit moved = retimeEdit(script(false), {Part::Scene, 0, 0, 0, 1}, "\n" + document);
    EXPECT_EQ(moved.error, "config.xml no longer holds it at line 2");
    EXPECT_TRUE(moved.changes.empty());
    EXPECT_NE(retimeEdit(script(false), {Part::ObjectStart, 0, 5, 0, 1}, document).error, "");
}

TEST(StripRetime, SecondsAreWrittenShortestAsTheProgramReadsThem) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {1.5, "1.5"}, {11.283, "11.283"}, {2.0 / 3, "0.666667"}, {-0.0, "0"},
                          {1e-7, "0"},  {98, "98"}, {0.1 + 0.2, "0.3"}};
    for (const Case& c : cases) EXPECT_EQ(secondsAttribute(c.seconds), c.text) << c.seconds;
}
