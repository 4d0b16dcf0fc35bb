/*
 * Covers the log, the random numbers and the data path. Log tests hold a LogCapture and compare
 * its lines, except for the one that captures the standard streams to see where each level goes.
 * The random functions share one state, so every random test seeds before it draws and seeds again
 * to replay the same numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofRandom.h"

namespace {

TEST(Log, LineJoinsModuleLevelAndMessage) {
    LogCapture log;
    ofLog(OF_LOG_WARNING, "Loading settings..");
    ofLog(OF_LOG_NOTICE, "%d of %s", 3, "four");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "OF: OF_LOG_WARNING: Loading settings..");
    EXPECT_EQ(log.lines()[1], "OF: OF_LOG_NOTICE: 3 of four");
}

// Arguments are expanded once and the result is not formatted again. A second pass would take the
// %s and %n in the content as conversions and reach for arguments nobody passed.
TEST(Log, ContentTextIsNeverAFormat) {
    LogCapture log;
    const std::string content = "%s%n%d 100%";
    ofLog(OF_LOG_WARNING, "Unknown scene object '%s', ignoring", content.c_str());
    EXPECT_EQ(log.lines().back(), "OF: OF_LOG_WARNING: Unknown scene object '%s%n%d 100%', ignoring");
}

TEST(Log, ControlBytesAreEscapedSoThatContentCannotSteerTheTerminalOrForgeALine) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // The csi literal is split after \x9B because a hex escape swallows all hex digits that
    // follow, here the 3 and the 1. The nbsp case ends in a lone \xC2, a lead byte with nothing
    // after it, which must come through unchanged.
    const Case cases[] = {
        {"\x1B]2;TITLE\x07\x1B[31mred\nFAKE: error.vec", "\\x1B]2;TITLE\\x07\\x1B[31mred\\x0AFAKE: error.vec"},
        {"tab\tcr\rdel\x7F", "tab\\x09cr\\x0Ddel\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        // The C1 controls in UTF-8 (U+0080 to U+009F; U+009B is CSI, which some terminals obey).
        {"csi\xC2\x9B" "31mred \xC2\x80 \xC2\x9F", "csi\\u009B31mred \\u0080 \\u009F"},
        // Printable text, backslashes and UTF-8 stay as they are, and so do characters beside the C1 range.
        {"nbsp\xC2\xA0 \xC2\xBF \xC3\x80 \xC4\x9B end\xC2", "nbsp\xC2\xA0 \xC2\xBF \xC3\x80 \xC4\x9B end\xC2"},
        {"Tampere, Suomi \xC3\xA4 \\x1B 100%", "Tampere, Suomi \xC3\xA4 \\x1B 100%"},
    };
    for (const Case& c : cases) EXPECT_EQ(ofEscapeControlBytes(c.text), c.escaped);

    LogCapture log;
    ofLog(OF_LOG_WARNING, "Couldn't load image '%s'", cases[0].text.c_str());
    EXPECT_EQ(log.lines().back(), "OF: OF_LOG_WARNING: Couldn't load image '" + cases[0].escaped + "'");
}

TEST(Log, LongMessagesAreKeptWhole) {
    LogCapture log;
    std::string longText(200000, 'x');
    ofLog(OF_LOG_WARNING, "'%s'", longText.c_str());
    EXPECT_EQ(log.lines().back().size(), std::string("OF: OF_LOG_WARNING: ''").size() + longText.size());
}

TEST(Log, ThresholdDropsLowerLevels) {
    LogCapture log;
    ofSetLogLevel(OF_LOG_WARNING);
    ofLog(OF_LOG_NOTICE, "dropped");
    ofLog(OF_LOG_ERROR, "kept");
    // At this threshold even a fatal error is dropped, so "kept" remains the only line.
    ofSetLogLevel(OF_LOG_SILENT);
    ofLog(OF_LOG_FATAL_ERROR, "silenced");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "OF: OF_LOG_ERROR: kept");
}

TEST(Log, LevelsBelowErrorGoToStandardOutputTheRestToStandardError) {
    ofLogLevel previous = ofGetLogLevel();
    // The lowest threshold is needed here, or the verbose case would be dropped and both streams
    // would stay empty.
    ofSetLogLevel(OF_LOG_VERBOSE);
    const struct {
        ofLogLevel level;
        bool toStandardError;
    } cases[] = {{OF_LOG_VERBOSE, false}, {OF_LOG_NOTICE, false}, {OF_LOG_WARNING, false},
                 {OF_LOG_ERROR, true}, {OF_LOG_FATAL_ERROR, true}};
    for (const auto& c : cases) {
        // Capturing starts afresh for each level, so output of one case cannot count for the next.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ofLog(c.level, "message%s", "\n\x1B");
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        // One line, its control bytes escaped as captured lines have them.
        std::string expected = std::string("OF: ") + ofGetLogLevelName(c.level) + ": message\\x0A\\x1B\n";
        EXPECT_EQ(c.toStandardError ? err : out, expected) << ofGetLogLevelName(c.level);
        EXPECT_EQ(c.toStandardError ? out : err, "") << ofGetLogLevelName(c.level);
    }
    ofSetLogLevel(previous);
}

TEST(Random, SameSeedGivesTheSameSequenceWithinRange) {
    ofSeedRandom(12345);
    int first[100];
    for (int& r : first) {
        r = ofRandomRaw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
    ofSeedRandom(12345);
    for (int r : first) EXPECT_EQ(ofRandomRaw(), r);
    ofSeedRandom(1);
    // 214013 + 2531011 = 2745024, and shifted right by 16 bits that is 41, which the mask leaves
    // as it is.
    EXPECT_EQ(ofRandomRaw(), 41);  // (1 * 214013 + 2531011) >> 16 & 32767
}

TEST(Random, TheStateStartsTheSameNumbersAgain) {
    ofSeedRandom(4242);
    ofRandomRaw();
    const unsigned int state = ofRandomState();
    // A braced list is evaluated from left to right, so next holds the draws in order. Replaying
    // them works only while ofSeedRandom takes the state as it is, without mixing it.
    const int next[3] = {ofRandomRaw(), ofRandomRaw(), ofRandomRaw()};
    ofSeedRandom(state);
    for (int r : next) EXPECT_EQ(ofRandomRaw(), r);
}

TEST(Random, NumberBelowAndRangeFollowTheDraw) {
    ofSeedRandom(7);
    // r0 is drawn before r1, matching the order of the two ofRandom calls below, which take one
    // draw each. With bounds 3 and -1 a draw of 16384 would give -1 + 4 * 0.5 = 1.
    int r0 = ofRandomRaw(), r1 = ofRandomRaw();
    ofSeedRandom(7);
    EXPECT_FLOAT_EQ(ofRandom(256.0f), 256.0f * r0 / 32768.0f);
    EXPECT_FLOAT_EQ(ofRandom(3.0f, -1.0f), -1.0f + 4.0f * r1 / 32768.0f);  // order of the bounds does not matter
}

// Equal bounds return the bound and leave the state alone, so the next raw draw is still the first
// one after seed 99. Drawing here would shift all later numbers of a seeded sequence.
TEST(Random, EqualBoundsDrawNothing) {
    ofSeedRandom(99);
    int expected = ofRandomRaw();
    ofSeedRandom(99);
    EXPECT_EQ(ofRandom(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(ofRandom(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(ofRandomRaw(), expected);
}

TEST(DataPath, RelativeNamesAreTakenInsideData) {
    EXPECT_EQ(ofToDataPath("config.xml"), "data/config.xml");
    EXPECT_EQ(ofToDataPath("audio/music.mp3"), "data/audio/music.mp3");
    EXPECT_EQ(ofToDataPath("data/audio/music.mp3"), "data/audio/music.mp3");
    EXPECT_EQ(ofToDataPath("/abs/file.vec"), "/abs/file.vec");
    // The name begins with "data" but not with "data/", so it still gets the prefix.
    EXPECT_EQ(ofToDataPath("database.xml"), "data/database.xml");
}

}  // namespace
