/*
 * Checks the conversions between seconds of music and places written as bar:beat, both counted
 * from one. Text is parsed first, then placed in time with a MusicTempo, and the way back is
 * covered by barBeatAt, formatBarBeat and nearestBeat. The last tests read the tempo from settings
 * XML and carry music seconds into a scene's own clock. An unknown tempo, as in a default
 * MusicTempo, yields no place, empty text or an unchanged time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "timeline/MusicTempo.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

MusicTempo tempoOf(double bpm, int beatsPerBar, double firstBeat) {
    MusicTempo tempo;
    tempo.bpm = bpm;
    tempo.beatsPerBar = beatsPerBar;
    tempo.firstBeat = firstBeat;
    return tempo;
}

// The bar is a whole number from 1 and the beat a plain decimal from 1 that starts with a digit.
// Spaces are allowed around the whole text but not inside it; signs and exponents are refused.
// Parsing doesn't know the bar's length, so 5:7 is accepted.
TEST(BarBeatText, ReadsBarsAndFractionalBeatsCountedFromOne) {
    const struct {
        const char* text;
        bool parses;
        long long bar;
        double beat;
    } cases[] = {
        {"17:2.5", true, 17, 2.5},  {"1:1", true, 1, 1},        {" 3:4 ", true, 3, 4},
        {"9:1.", true, 9, 1},       {"2:1.125", true, 2, 1.125}, {"5:7", true, 5, 7},  // beyond the bar: read
        {"0:1", false, 0, 0},       {"1:0", false, 0, 0},        {"1:0.5", false, 0, 0},
        {"17:", false, 0, 0},       {":3", false, 0, 0},         {"17", false, 0, 0},
        {"-1:2", false, 0, 0},      {"1:-2", false, 0, 0},       {"1:2e1", false, 0, 0},
        {"1.5:2", false, 0, 0},     {"1:2:3", false, 0, 0},      {"1:.5", false, 0, 0},
        {"1 :2", false, 0, 0},      {"1:2x", false, 0, 0},       {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<BarBeat> point = parseBarBeat(c.text);
        // Fatal on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(point.has_value(), c.parses);
        if (!point) continue;
        EXPECT_EQ(point->bar, c.bar);
        EXPECT_EQ(point->beat, c.beat);
    }
}

// Looser than parsing: a number followed by a colon is enough. So "17:" and "0:1" count as bar and
// beat here although parseBarBeat refuses them, while ":3" and "x:1" don't.
TEST(BarBeatText, TellsTheBarBeatFormFromSeconds) {
    for (const char* text : {"17:2.5", "17:", "0:1", "1.5:2", "-1:2", " 4:x"}) EXPECT_TRUE(looksLikeBarBeat(text)) << text;
    for (const char* text : {"17", "2.5", ":3", "", "x:1", "12.5s"}) EXPECT_FALSE(looksLikeBarBeat(text)) << text;
}

// The time is firstBeat + ((bar - 1) * beatsPerBar + beat - 1) * 60 / bpm. For 17:2.5 at 120 that
// is (64 + 1.5) * 0.5 = 32.75. A negative firstBeat shifts everything earlier: seven one-second
// beats from -1 put 2:1 at 6.
TEST(MusicTempo, PlacesBarsAndBeatsOnTheMusicFromItsFirstBeat) {
    const struct {
        double bpm;
        int beatsPerBar;
        double firstBeat;
        const char* text;
        double seconds;
    } cases[] = {
        {120, 4, 0, "1:1", 0},        {120, 4, 0, "2:1", 2},       {120, 4, 0, "17:1", 32},
        {120, 4, 0, "17:2.5", 32.75}, {120, 4, 0, "1:5", 2},       // a fifth beat is the next bar's first
        {120, 3, 0, "2:1", 1.5},      {90, 4, 0, "2:1", 8.0 / 3},  {120, 4, 0.25, "1:1", 0.25},
        {120, 4, 0.25, "3:2", 4.75},  {60, 7, -1, "2:1", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> seconds = tempoOf(c.bpm, c.beatsPerBar, c.firstBeat).secondsOf(c.text);
        ASSERT_TRUE(seconds);
        EXPECT_DOUBLE_EQ(*seconds, c.seconds);
    }
    EXPECT_FALSE(MusicTempo{}.secondsOf("2:1")) << "no tempo, no place";
    EXPECT_FALSE(tempoOf(120, 4, 0).secondsOf("12.5"));
}

TEST(MusicTempo, NamesTheBarAndBeatOfATime) {
    const MusicTempo tempo = tempoOf(120, 4, 0.5);
    const struct {
        double seconds;
        long long bar;
        double beat;
    } cases[] = {{0.5, 1, 1}, {2.5, 2, 1}, {2.25, 1, 4.5}, {0, 0, 4}, {33.25, 17, 2.5}};
    // The bar count is limited to 2^40 before it becomes an integer, and NaN ends at the same
    // limit.
    EXPECT_EQ(tempo.barBeatAt(1e300).bar, (1LL << 40) + 1) << "clamped, not overflowed";
    EXPECT_EQ(tempo.barBeatAt(std::nan("")).bar, (1LL << 40) + 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const BarBeat point = tempo.barBeatAt(c.seconds);
        EXPECT_EQ(point.bar, c.bar);
        EXPECT_NEAR(point.beat, c.beat, 1e-12);
    }
}

// The text is the shortest whose time equals the original once both are rounded to float. For
// 13.947 that is 27.894 beats, so 24 fill six bars and 4.894 remains in bar 7. Bars are counted
// from 1, so a time before the first beat can't be written and gives empty text.
TEST(MusicTempo, WritesTheShortestBarBeatThatReadsBackTheTime) {
    const struct {
        MusicTempo tempo;
        double seconds;
        const char* text;
    } cases[] = {
        {tempoOf(120, 4, 0), 32, "17:1"},
        {tempoOf(120, 4, 0), 32.75, "17:2.5"},
        {tempoOf(120, 4, 0), 33.875, "17:4.75"},
        {tempoOf(120, 4, 0), 1.99999999, "2:1"},  // rounds up into the next bar, not to beat 5
        {tempoOf(120, 4, 0), 0, "1:1"},
        {tempoOf(90, 4, 0), 8.0 / 3, "2:1"},
        {tempoOf(90, 4, 0), 1.0 / 3, "1:1.5"},
        {tempoOf(120, 4, 0), 13.947, "7:4.894"},
        {tempoOf(120, 4, 1), 0.5, ""},  // before bar 1
        {MusicTempo{}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string text = c.tempo.formatBarBeat(c.seconds);
        EXPECT_EQ(text, c.text);
        if (text.empty()) continue;
        EXPECT_EQ(static_cast<float>(*c.tempo.secondsOf(text)), static_cast<float>(c.seconds));
    }
}

TEST(MusicTempo, SnapsToTheNearestBeatOrStepOfABeat) {
    const MusicTempo tempo = tempoOf(120, 4, 0.1);
    EXPECT_DOUBLE_EQ(tempo.nearestBeat(13.947), 14.1);
    EXPECT_DOUBLE_EQ(tempo.nearestBeat(13.8), 13.6);
    EXPECT_DOUBLE_EQ(tempo.nearestBeat(13.947, 2), 13.85);
    EXPECT_DOUBLE_EQ(tempo.nearestBeat(-0.3), -0.4);
    EXPECT_DOUBLE_EQ(MusicTempo{}.nearestBeat(13.947), 13.947);
}

// Each value falls back by itself: a missing, unreadable or non-positive bpm becomes 0, meaning
// unknown, and a beatsPerBar that is missing or 0 becomes 4.
TEST(MusicTempo, IsReadFromTheSettingsMusicTag) {
    const struct {
        const char* document;
        double bpm;
        int beatsPerBar;
        double firstBeat;
    } cases[] = {
        {R"(<appSettings><music bpm="120" beatsPerBar="3" firstBeat="0.25"/></appSettings>)", 120, 3, 0.25},
        {R"(<appSettings><music bpm="96"/></appSettings>)", 96, 4, 0},
        {R"(<appSettings><music bpm="-5"/></appSettings>)", 0, 4, 0},
        {R"(<appSettings><music bpm="fast" beatsPerBar="0"/></appSettings>)", 0, 4, 0},
        {R"(<appSettings><audioFilename>a.mp3</audioFilename></appSettings>)", 0, 4, 0},
        {R"(<scenes/>)", 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        ofxXmlSettings reader;
        ASSERT_TRUE(reader.loadFromString(c.document));
        const MusicTempo tempo = readMusicTempo(reader);
        // The reader must be left at the level where it was, with or without a music tag, or the
        // caller's next lookups would start inside the wrong tag.
        EXPECT_EQ(reader.getPushLevel(), 0);
        EXPECT_EQ(tempo.bpm, c.bpm);
        EXPECT_EQ(tempo.beatsPerBar, c.beatsPerBar);
        EXPECT_EQ(tempo.firstBeat, c.firstBeat);
        EXPECT_EQ(tempo.isKnown(), c.bpm > 0);
    }
}

// Local time is (music - start) * speed, so 7:2.5 at 12.75 s becomes 2.75 * 2 = 5.5, and back
// again 10 + 5.5 / 2 = 12.75.
TEST(SceneClock, TurnsMusicSecondsIntoTheScenesLocalTimeAndBack) {
    // A scene from 10 s at double speed: bar 7 (12 s at 120 bpm) is local 4 s.
    const SceneClock clock{10, 2};
    const MusicTempo tempo = tempoOf(120, 4, 0);
    EXPECT_EQ(clock.localTime(*tempo.secondsOf("7:1")), 4.0f);
    EXPECT_EQ(clock.localTime(*tempo.secondsOf("7:2.5")), 5.5f);
    EXPECT_DOUBLE_EQ(clock.musicTime(5.5), 12.75);
    // The same arithmetic as a frame's: music seconds as 32-bit floats.
    const SceneClock odd{1.1, 1.0 / 3};
    const float t = 7.3f;
    // Exact equality requires start and speed to be narrowed to float before the subtraction and
    // the product; computing in double and rounding at the end could differ in the last bit.
    EXPECT_EQ(odd.localTime(t), (t - 1.1f) * static_cast<float>(1.0 / 3));
}

}  // namespace
