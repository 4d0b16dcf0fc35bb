/*
 * Checks the extent a font measures for a text and the place it gives each glyph. The fonts are
 * built in memory with small whole-number metrics, so results can be compared exactly. Layout
 * reports each known glyph through a callback with its pen offset, and placements collects those
 * calls into a list to compare with the expected one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "type/FontDescription.h"
#include "type/VectorFont.h"

namespace {

using namespace std::string_literals;

// Cell 6 by 8, gaps 2 and 3: advance 8, line pitch 11. "A" and "B" have strokes, "C" is known but blank.
VectorFont metricFont(float spacingX = 2) {
    return VectorFont::fromBytes("size,6,8\nspacing," + std::to_string(spacingX) + ",3\nA,0,0,6,8\nB,0,0,0,8\nC\n\n",
                                 "metric.vec");
}

struct MeasureCase {
    const char* what;
    std::string text;
    ofVec3f extent;
};

TEST(VectorFontMeasure, ExtentRule) {
    const VectorFont font = metricFont();
    // The width is n * (6 + 2) - 2 for the widest line. For the height, each byte met at a line
    // start adds 8 and each break adds 3, and only a known glyph leaves the line start. So "xA"
    // gives 8 + 8 = 16, and two lone breaks give 2 * (8 + 3) = 22.
    const MeasureCase cases[] = {
        {"empty text", "", {0, 0, 0}},
        {"one glyph", "A", {6, 8, 0}},
        {"a blank known glyph counts like any other", "C", {6, 8, 0}},
        {"a space is one cell", " ", {6, 8, 0}},
        {"two glyphs, a break and one glyph", "AB\nA", {2 * 6 + 2, 2 * 8 + 3, 0}},
        {"a bar is a break too", "AB|A", {2 * 6 + 2, 2 * 8 + 3, 0}},
        {"the widest line sets the width", "A\nABA", {3 * 6 + 2 * 2, 2 * 8 + 3, 0}},
        {"a trailing break adds its gap but no further cell height", "AB\n", {14, 8 + 3, 0}},
        {"two breaks alone", "\n\n", {0, 2 * 8 + 2 * 3, 0}},
        {"an unknown byte at a line start adds a cell height", "xA", {6, 2 * 8, 0}},
        {"each unknown byte at a line start adds one", "xyzA", {6, 4 * 8, 0}},
        {"unknown bytes after a known one add nothing", "Axyz", {6, 8, 0}},
        {"unknown bytes after a break add again", "A\nxB", {6, 3 * 8 + 3, 0}},
        {"a zero byte ends the text", "A\0B\nB"s, {6, 8, 0}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(font.measure(std::string_view(c.text)), c.extent);
    }
}

TEST(VectorFontMeasure, ZeroTerminatedAndViewAgree) {
    const VectorFont font = metricFont();
    for (const char* text : {"", "A", "AB|A", "xA\nB", "AB\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(font.measure(text), font.measure(std::string_view(text)));
    }
    // A null pointer measures as empty text. This belongs to the pointer form, as building a
    // string_view from null is undefined.
    EXPECT_EQ(font.measure(static_cast<const char*>(nullptr)), (ofVec3f{0, 0, 0}));
}

TEST(VectorFontMeasure, NegativeGapWidensTheEmptyText) {
    // The width of a line drops one horizontal gap, so a negative gap leaves a width even for no text.
    const VectorFont font = metricFont(-2);
    // No glyphs: 0 * (6 - 2) + 2 = 2. Two glyphs: 2 * (6 - 2) + 2 = 10.
    EXPECT_EQ(font.measure(""), (ofVec3f{2, 0, 0}));
    EXPECT_EQ(font.measure("AB"), (ofVec3f{2 * 6 - 2, 8, 0}));
}

struct Placed {
    char key;
    float x, y;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placements(const VectorFont& font, std::string_view text) {
    std::vector<Placed> out;
    // The callback gets the glyph but not its byte, so the byte is found by comparing addresses
    // over all 256 codes. This relies on each known byte having its own Glyph object; a shared one
    // would be listed once for each of its bytes.
    font.layout(text, [&](const VectorFont::Glyph& g, float x, float y) {
        for (int c = 0; c < 256; ++c)
            if (font.glyph(static_cast<unsigned char>(c)) == &g) out.push_back({static_cast<char>(c), x, y});
    });
    return out;
}

TEST(VectorFontLayout, PenOffsets) {
    const VectorFont font = metricFont();
    struct Case {
        const char* what;
        std::string text;
        std::vector<Placed> expected;
    };
    // The advance is 6 + 2 = 8 and the line pitch 8 + 3 = 11, so a B below one empty line stands
    // at 2 * 11 = 22.
    const std::vector<Case> cases = {
        {"glyphs advance by cell and gap", "ABA", {{'A', 0, 0}, {'B', 8, 0}, {'A', 16, 0}}},
        {"an unknown byte leaves no gap", "AxB", {{'A', 0, 0}, {'B', 8, 0}}},
        {"a space moves the pen one advance", "A B", {{'A', 0, 0}, {' ', 8, 0}, {'B', 16, 0}}},
        {"a break returns to the line start one pitch lower", "AB\nB", {{'A', 0, 0}, {'B', 8, 0}, {'B', 0, 11}}},
        {"a bar breaks like LF", "AB|B", {{'A', 0, 0}, {'B', 8, 0}, {'B', 0, 11}}},
        {"a tilde is an ordinary blank cell", "~~A", {{'~', 0, 0}, {'~', 8, 0}, {'A', 16, 0}}},
        {"empty lines still move down", "A\n\nB", {{'A', 0, 0}, {'B', 0, 22}}},
        {"a zero byte ends the text", "A\0B"s, {{'A', 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placements(font, c.text), c.expected);
    }
}

TEST(VectorFontLayout, AdvanceFollowsTheLatestSize) {
    // The stroke keeps the flip of the size it was read with; the pen uses the size in force at the end.
    const VectorFont font = VectorFont::fromBytes("A,0,0\nsize,20,30\nspacing,1,1\n\n", "late-size.vec");
    // The advance is 20 + 1 = 21 and the pitch 30 + 1 = 31, while the stroke's y was turned over
    // under the default height: 10 - 0 = 10. The width of two glyphs is 2 * 21 - 1 = 41.
    EXPECT_EQ(placements(font, "AA\nA"), (std::vector<Placed>{{'A', 0, 0}, {'A', 21, 0}, {'A', 0, 31}}));
    EXPECT_EQ(font.glyph('A')->strokes.front().front().y, 10);
    EXPECT_EQ(font.measure("AA"), (ofVec3f{41, 30, 0}));
}

}  // namespace
