/*
 * Checks how many bytes of a text are on show at a given time, and how keywords turn into writer
 * and alignment codes. The timing tests are tables of independent rows that pass through one
 * helper, which makes a single visibleByteCount call for each. The typing writers reveal a text
 * byte by byte, the flash writers switch between the whole text and nothing, and the instant
 * writer shows everything at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "type/TextWriting.h"

namespace {

// One call and its result: e is the elapsed time in seconds, and expected counts bytes, so leading
// tildes and line breaks are included.
struct VisibleCase {
    const char* what;
    int writer;
    std::string text;
    float e;
    float speedMod;
    size_t expected;
};

void expectVisible(const std::vector<VisibleCase>& cases) {
    for (const VisibleCase& c : cases) {
        // Names the failing row, since all rows share one assertion. EXPECT lets the remaining
        // rows run after a failure.
        SCOPED_TRACE(std::string(c.what) + " at e=" + std::to_string(c.e));
        EXPECT_EQ(visibleByteCount(c.writer, c.text, c.e, c.speedMod), c.expected);
    }
}

// Each length is one more than a writer types per second, because the first byte shows at time 0.
// Human adds 30 bytes a second and computer 80, so both texts are complete at exactly 1 s.
const std::string k31(31, 'a');
const std::string k81(81, 'b');

TEST(TextWriting, TypingCounts) {
    using namespace textWriter;
    // The count is 1 plus the whole steps typed so far, capped at the text length. Human at 0.25 s
    // and double speed: 0.25 * 30 * 2 = 7.5 * 2 = 15 steps, so 16 bytes. A factor of 0 or below
    // never gets past the first byte.
    expectVisible({
        {"human, 31 bytes", human, k31, 0.0f, 1, 1},
        {"human, 31 bytes", human, k31, 0.5f, 1, 16},
        {"human, 31 bytes", human, k31, 1.0f, 1, 31},
        {"human, 31 bytes, long after", human, k31, 60.0f, 1, 31},
        {"human, one more byte per thirtieth", human, k31, 0.1f, 1, 4},
        {"human at double speed is complete at 0.5 s", human, k31, 0.5f, 2, 31},
        {"human at double speed", human, k31, 0.25f, 2, 16},
        {"human at half speed", human, k31, 1.0f, 0.5f, 16},
        {"computer, 81 bytes", computer, k81, 0.0f, 1, 1},
        {"computer, 81 bytes", computer, k81, 0.5f, 1, 41},
        {"computer, 81 bytes complete at 1 s", computer, k81, 1.0f, 1, 81},
        {"speed factor 0 stays at the first byte", human, k31, 100.0f, 0, 1},
        {"negative speed factor stays at the first byte", computer, k81, 100.0f, -3, 1},
        {"a one-byte text is complete at once", human, "x", 0.0f, 1, 1},
        {"line breaks take typing time", human, "ab\ncd", 0.1f, 1, 4},
    });
}

TEST(TextWriting, LeadingTildes) {
    using namespace textWriter;
    const std::string threeTildes = "~~~abcdef";  // 3 tildes, 6 bytes to type
    // Leading tildes come on top of the typed count, and the sum is capped at the text length. At
    // 0.1 s, 3 steps plus the first byte give 4, and 3 tildes make it 7. Three tildes alone would
    // reach 4 but stop at 3.
    expectVisible({
        {"three tildes show with the first byte", human, threeTildes, 0.0f, 1, 4},
        {"typing goes on after them", human, threeTildes, 0.1f, 1, 7},
        {"complete after five character times", human, threeTildes, 5.0f / 30, 1, 9},
        {"complete later too", computer, threeTildes, 1.0f, 1, 9},
        {"a tilde later in the text takes typing time", human, "~a~b", 0.0f, 1, 2},
        {"a tilde later in the text takes typing time", human, "~a~b", 0.05f, 1, 3},
        {"only tildes: all shown", human, "~~~", 0.0f, 1, 3},
        {"empty text: nothing to show", computer, "", 0.5f, 1, 0},
        {"tildes do not change the instant writer", instant, threeTildes, 0.0f, 1, 9},
    });
    EXPECT_EQ(leadingTildeCount("~~~abc~"), 3u);
    EXPECT_EQ(leadingTildeCount("a~~"), 0u);
    EXPECT_EQ(leadingTildeCount("~~"), 2u);
    EXPECT_EQ(leadingTildeCount(""), 0u);
}

TEST(TextWriting, FlashPhases) {
    using namespace textWriter;
    const std::string text = "FLASH";
    // Only the position within the current cycle matters. Flash repeats every 1 s and flashFast
    // every 0.25 s, so flashFast at 0.46 is 0.21 into its second cycle, past 0.2, and hidden.
    expectVisible({
        {"instant", instant, text, 0.0f, 1, 5},
        {"instant", instant, text, 123.4f, 1, 5},
        {"flash shown at its start", flash, text, 0.0f, 1, 5},
        {"flash shown", flash, text, 0.5f, 1, 5},
        {"flash shown just before 0.75", flash, text, 0.74f, 1, 5},
        {"flash hidden from 0.75", flash, text, 0.75f, 1, 0},
        {"flash hidden", flash, text, 0.99f, 1, 0},
        {"flash shown again from 1", flash, text, 1.0f, 1, 5},
        {"flash hidden in a later second", flash, text, 7.8f, 1, 0},
        {"flashFast shown at its start", flashFast, text, 0.0f, 1, 5},
        {"flashFast shown", flashFast, text, 0.1f, 1, 5},
        {"flashFast hidden from 0.2", flashFast, text, 0.2f, 1, 0},
        {"flashFast hidden", flashFast, text, 0.24f, 1, 0},
        {"flashFast shown from 0.25", flashFast, text, 0.25f, 1, 5},
        {"flashFast shown", flashFast, text, 0.3f, 1, 5},
        {"flashFast hidden", flashFast, text, 0.46f, 1, 0},
        {"flash ignores the speed factor", flash, text, 0.8f, 5, 0},
    });
}

TEST(TextWriting, SpeedFactorsThatAreNoNumberStayInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero times infinity is NaN, so the first row tests NaN as the third does, and the product in
    // the last row is too large for a float. Converting such values to an integer is undefined in
    // C++, so the range has to be settled before any conversion.
    expectVisible({
        {"infinite speed at the start", textWriter::human, k31, 0.0f, inf, 1},
        {"infinite speed later", textWriter::human, k31, 0.1f, inf, 31},
        {"NaN speed", textWriter::computer, k81, 0.5f, nan, 1},
        {"huge step count", textWriter::computer, k81, 1e30f, 1e30f, 81},
    });
}

TEST(TextWriting, Keywords) {
    struct Case {
        const char* keyword;
        int writer;  // expected code when the current code is 0
        int align;
    };
    // Matching is exact, so another letter case or a trailing blank makes a keyword unknown.
    // Alignment codes are column + 4 * row: middleRight is 2 + 4 * 1 = 6.
    const Case cases[] = {
        {"instant", 0, 0},      {"flash", 1, 0},        {"flashFast", 2, 0},     {"human", 3, 0},
        {"computer", 4, 0},     {"topLeft", 0, 0},      {"topMiddle", 0, 1},     {"topRight", 0, 2},
        {"middleLeft", 0, 4},   {"middleMiddle", 0, 5}, {"middleRight", 0, 6},   {"bottomLeft", 0, 8},
        {"bottomMiddle", 0, 9}, {"bottomRight", 0, 10}, {"Human", 0, 0},         {"HUMAN", 0, 0},
        {"human ", 0, 0},       {"flashfast", 0, 0},    {"TopRight", 0, 0},      {"middlemiddle", 0, 0},
        {"bottomright", 0, 0},  {"", 0, 0},             {"typewriter", 0, 0},    {"center", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Each keyword goes to both functions, so a writer name must leave the alignment code
        // alone, and the other way round.
        EXPECT_EQ(writerCode(c.keyword, 0), c.writer);
        EXPECT_EQ(alignmentCode(c.keyword, 0), c.align);
    }
    // An unknown keyword keeps whatever the caller holds.
    EXPECT_EQ(writerCode("Flash", 3), 3);
    EXPECT_EQ(alignmentCode("Middle", 6), 6);
}

// Takes each of the nine codes apart again: 9 is column 1 in row 2, as 1 + 4 * 2 = 9.
TEST(TextWriting, AlignmentCodeParts) {
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 3; ++h) {
            EXPECT_EQ(horizontalAlignment(h + 4 * v), h);
            EXPECT_EQ(verticalAlignment(h + 4 * v), v);
        }
}

}  // namespace
