// The overlay's lines and the choice of font for each character, without a display.
#include <gtest/gtest.h>

#include "preview/OverlayText.h"
#include "preview/PreviewOverlay.h"

// The expected beats come from dividing the time by the length of a beat and rounding down, with
// bars and beats counted from 1.
TEST(PreviewOverlay, TimesBarsAndBeatsAndSceneLabels) {
    struct Case {
        int ms;
        const char* clock;
        const char* beats;  // at 120 beats a minute: a beat every half second, a bar every 2 s
    };
    // At 62345 ms, 124 whole beats of 500 ms have passed, which is 31 full bars, so bar 32 beat 1.
    // At 3723456 ms it is 7446 beats, 1861 bars and 2 beats over, so bar 1862 beat 3. Minutes run
    // on past 59 instead of turning into hours.
    const Case cases[] = {
        {0, "0:00.000", "bar 1 beat 1"},     {499, "0:00.499", "bar 1 beat 1"},
        {500, "0:00.500", "bar 1 beat 2"},   {1999, "0:01.999", "bar 1 beat 4"},
        {2000, "0:02.000", "bar 2 beat 1"},  {62345, "1:02.345", "bar 32 beat 1"},
        {3723456, "62:03.456", "bar 1862 beat 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clockText(c.ms), c.clock);
        EXPECT_EQ(barBeatText(c.ms, MusicTempo{120}), c.beats) << c.ms;
    }
    EXPECT_EQ(barBeatText(1000, MusicTempo{90}), "bar 1 beat 2");  // 1.5 beats in
    // The script's own tempo: three beats a bar from 1.5 s; before the first beat, bar 0.
    const MusicTempo waltz{120, 3, 1.5};
    EXPECT_EQ(barBeatText(1500, waltz), "bar 1 beat 1");
    EXPECT_EQ(barBeatText(3000, waltz), "bar 2 beat 1");
    // 2100 ms after the first beat, 4 whole beats have passed: one bar of three and one beat more.
    EXPECT_EQ(barBeatText(3600, waltz), "bar 2 beat 2");
    // 500 ms before the first beat is beat -1, which must round down to the bar before; a plain
    // integer division and remainder would give bar 1 and a beat of 0.
    EXPECT_EQ(barBeatText(1000, waltz), "bar 0 beat 3");
    EXPECT_EQ(sceneLabel(3, "world"), "3 world");
    // A scene whose name reads "not set" is labelled by its number alone.
    EXPECT_EQ(sceneLabel(4, "not set"), "4");
}

TEST(PreviewOverlay, TellsTheStateTheFindingsAndAFailedReload) {
    OverlayFacts facts;
    facts.timeMS = 57123;
    facts.paused = true;
    // Shown rounded to a whole number, 60.
    facts.framesPerSecond = 59.6f;
    facts.tempo = MusicTempo{120};
    facts.runningScenes = {"4 world", "5"};
    // The start lies after the end on purpose: the line must show the earlier point first.
    facts.loop.in = 48000;
    facts.loop.out = 32000;
    facts.loop.enabled = true;
    facts.errorCount = 1;
    facts.warningCount = 2;
    // Three findings go in, but the expected lines list the first two; the counts above come from
    // their own fields, not from this list.
    facts.findings = {"data/config.xml:12: warning: one", "data/config.xml:40: warning: two", "data/config.xml:41: warning: three"};
    facts.failure = {"data/config.xml:80: not well-formed: mismatched element"};
    facts.keptLastGood = true;
    const std::vector<OverlayLine> expected = {
        {"0:57.123  paused  bar 29 beat 3  60 fps"},
        {"scenes: 4 world, 5"},
        {"loop 0:32.000 - 0:48.000  on"},
        {"check: 1 error, 2 warnings", OverlayTone::Finding},
        {"  data/config.xml:12: warning: one", OverlayTone::Finding},
        {"  data/config.xml:40: warning: two", OverlayTone::Finding},
        {"reload failed, showing the last good show:", OverlayTone::Failure},
        {"  data/config.xml:80: not well-formed: mismatched element", OverlayTone::Failure},
    };
    EXPECT_EQ(overlayLines(facts), expected);

    OverlayFacts one;
    one.warningCount = 1;
    // The check is the fourth line even with no loop set, because the loop keeps a line of its
    // own. A count of zero errors is left out, and a single warning is written without the plural.
    EXPECT_EQ(overlayLines(one)[3].text, "check: 1 warning");

    OverlayFacts quiet;
    // With one loop point set, the line names that point and says neither on nor off.
    quiet.loop.out = 1000;
    const std::vector<OverlayLine> plain = overlayLines(quiet);
    ASSERT_EQ(plain.size(), 4u);
    // No tempo is set here, so the bar and beat are left out.
    EXPECT_EQ(plain[0].text, "0:00.000  playing  0 fps");
    EXPECT_EQ(plain[1].text, "scenes: none");
    EXPECT_EQ(plain[2].text, "loop end 0:01.000");
    EXPECT_EQ(plain[3].text, "check: no findings");
}

TEST(OverlayText, CharactersTheShowsFontLacksComeFromTheBuiltInStockFont) {
    const OverlayText text;
    // The stock font knows all of printable ASCII.
    for (int c = '!'; c <= '~'; ++c) EXPECT_EQ(text.fontFor(static_cast<unsigned char>(c), nullptr), &text.stockFont()) << c;
    // Without a font that has the character the answer is null, which a caller must handle before
    // drawing.
    EXPECT_EQ(text.fontFor(0xE9, nullptr), nullptr);
    EXPECT_EQ(text.fontFor('\t', nullptr), nullptr);

    // A show's font of two letters draws those two; the rest falls back. (A font file's last line is never read.)
    const VectorFont two = VectorFont::fromBytes("size,10,14\nspacing,3,6\nA,0,0,5,14,10,0\nB,0,0,0,14\n\n", "two.vec");
    // The addresses are compared, so the answer must be the very font passed in, not an equal
    // copy.
    EXPECT_EQ(text.fontFor('A', &two), &two);
    EXPECT_EQ(text.fontFor('B', &two), &two);
    EXPECT_EQ(text.fontFor('C', &two), &text.stockFont());
    EXPECT_EQ(text.fontFor(':', &two), &text.stockFont());
    EXPECT_GT(text.advance(), 5.0f);
    // Half a character of spare width does not count as room for one. The half also keeps the
    // result clear of rounding at an exact multiple.
    EXPECT_EQ(text.charactersIn(text.advance() * 10.5f), 10);
}

TEST(PreviewOverlay, SaysWhatTheCheckerSaysWithoutAScriptAndShowsAHoveredFindingWhole) {
    OverlayFacts missing;
    missing.cannotCheck = "error: no data/config.xml in show: run from the folder that holds data/, or give the show's folder";
    // The reason the check could not run takes the place of the counts, in the failure tone.
    EXPECT_EQ(overlayLines(missing)[3],
              (OverlayLine{"check: error: no data/config.xml in show: run from the folder that holds data/, or give the "
                           "show's folder",
                           OverlayTone::Failure}));
    OverlayFacts hovering;
    hovering.hovered = "data/config.xml:9: warning: x";
    // The hovered finding comes after all the other lines.
    EXPECT_EQ(overlayLines(hovering).back(), (OverlayLine{"under the mouse: data/config.xml:9: warning: x", OverlayTone::Finding}));
}

TEST(PreviewOverlay, LongLinesAreWrappedAtBlanksNeverCut) {
    const std::string finding =
        "show/data/config.xml:139: warning: \"colur\" is not read: it is no attribute of a text; did you mean \"colour\"?";
    // The limit of 40 includes the four blanks that indent a continued line. The first piece is 34
    // characters long, and the next word with its blank would make it 42. The pieces keep the tone
    // of the line they came from.
    const std::vector<OverlayLine> wrapped = wrapOverlayLines({{"short"}, {finding, OverlayTone::Finding}}, 40);
    const std::vector<OverlayLine> expected = {
        {"short"},
        {"show/data/config.xml:139: warning:", OverlayTone::Finding},
        {"    \"colur\" is not read: it is no", OverlayTone::Finding},
        {"    attribute of a text; did you mean", OverlayTone::Finding},
        {"    \"colour\"?", OverlayTone::Finding},
    };
    EXPECT_EQ(wrapped, expected);
    // Every character is kept: the words joined again give the line.
    std::string joined;
    for (size_t i = 1; i < wrapped.size(); ++i) {
        EXPECT_LE(wrapped[i].text.size(), 40u);
        // Takes off the indent of a continued line and puts back the one blank at which the line
        // was broken.
        joined += (i > 1 ? " " : "") + wrapped[i].text.substr(i > 1 ? 4 : 0);
    }
    EXPECT_EQ(joined, finding);
    // A word longer than the line is broken where the line ends.
    const std::vector<OverlayLine> hard = wrapOverlayLines({{std::string(30, 'x')}}, 12);
    // The first line holds 12 characters and the indented ones 8, so 30 split into 12, 8, 8 and 2.
    ASSERT_EQ(hard.size(), 4u);
    EXPECT_EQ(hard[0].text, std::string(12, 'x'));
    EXPECT_EQ(hard[1].text, "    " + std::string(8, 'x'));
}
