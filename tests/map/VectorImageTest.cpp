/*
 * Checks the reader that turns the text of a vector drawing into paths of points. A "bs(" line
 * adds its two numbers as a point, a "bc(" line adds its third and fourth, and y is negated in
 * both. Any other line closes the open path, and only closed paths are returned. The tests go from
 * small texts with exact results to the shipped drawings and then to random bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "map/VectorImage.h"
#include "support/TestSupport.h"

namespace {

using Paths = std::vector<VectorPath>;

// One file text and the paths it must give.
struct FileCase {
    const char* what;
    std::string text;
    Paths expected;
};

// The curve line bc(1,1,10,20,3,3,0) contributes only its third and fourth numbers, 10 and 20, as
// the point (10, -20).
const VectorPath kCurveAfterStart = {{0, 0, 0}, {10, -20, 0}};

// Two rules explain most rows. The last line is never read, so a separator closes a path only if
// another line, even an empty one, follows it. A start or curve line with too few numbers ends the
// reading: paths closed earlier stay, while the open path and everything after it are dropped.
TEST(VectorImageFile, LinesOpenCloseAndEndPaths) {
    const FileCase cases[] = {
        {"four lines: start, curve, two empty lines", "bs(0,0,0)\nbc(1,1,10,20,3,3,0)\n\n\n", {kCurveAfterStart}},
        {"the same without its fourth line: the separator is the last line and is never read",
         "bs(0,0,0)\nbc(1,1,10,20,3,3,0)\n\n", {}},
        {"the same without its fourth line nor a final terminator", "bs(0,0,0)\nbc(1,1,10,20,3,3,0)\n", {}},
        {"a lone start line", "bs(1,2,0)", {}},
        {"a lone start line with its terminator", "bs(1,2,0)\n", {}},
        {"a lone start line with CR LF", "bs(1,2,0)\r\n", {}},
        {"the last line is never read, whatever it holds", "bs(1,2,0)\n\nbs(5,5,0)\n\n", {{{1, -2, 0}}}},
        {"a start line continues a curve's path", "bc(0,0,1,1,0,0,0)\nbs(2,2,0)\n\nend",
         {{{1, -1, 0}, {2, -2, 0}}}},
        {"any text is a separator, and separators without an open path are ignored",
         "# comment\n\nbs(1,1,0)\nBS(9,9,0)\nbs(2,2,0)\n\n\nx\nend", {{{1, -1, 0}}, {{2, -2, 0}}}},
        {"a blank before the start line makes it a separator", "bs(1,1,0)\n bs(2,2,0)\nbs(3,3,0)\n\nend",
         {{{1, -1, 0}}, {{3, -3, 0}}}},
        {"a curve line with five numbers ends the reading", "bs(1,1,0)\n\nbs(2,2,0)\nbc(1,1,10,20,3)\n\nbs(4,4,0)\n\nend",
         {{{1, -1, 0}}}},
        {"a start line with one number ends the reading", "bs(1,1,0)\n\nbs(2)\n\nend", {{{1, -1, 0}}}},
        {"a blank before a comma stops the numbers", "bs(1,1,0)\n\nbs(2 ,2,0)\n\nend", {{{1, -1, 0}}}},
        {"nothing is needed after the last number", "bs(1,2\n\nend", {{{1, -2, 0}}}},
        {"CR and CR LF end lines too", "bs(1,1,0)\rbs(2,2,0)\r\n\r\rend", {{{1, -1, 0}, {2, -2, 0}}}},
        {"exponents, signs and blanks as the library reads them", "bs( -1.5e1,\t+2.5)\n\nend", {{{-15, -2.5f, 0}}}},
        {"an empty file", "", {}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Vector equality compares the number of paths, the points in each and their exact
        // coordinates.
        EXPECT_EQ(parseVectorImage(c.text), c.expected);
    }
}

// Paths already in the vector stay as they are, and the new ones follow them.
TEST(VectorImageFile, AppendsAfterPathsAlreadyHeld) {
    Paths paths = {{{7, 7, 0}}};
    appendVectorImagePaths("bs(1,1,0)\n\nend", paths);
    EXPECT_EQ(paths, (Paths{{{7, 7, 0}}, {{1, -1, 0}}}));
}

TEST(VectorImageFile, NulBytesInsideLinesAreOrdinaryBytes) {
    // A NUL after the numbers is ignored like any trailing text; a NUL inside the numbers ends the reading.
    const std::string trailing("bs(1,2\0,0)\n\nend", 15);
    EXPECT_EQ(parseVectorImage(trailing), (Paths{{{1, -2, 0}}}));
    // Here only one number comes before the NUL, so the line falls short of two and ends the
    // reading. The first path remains because the empty line had already closed it.
    const std::string inside("bs(3,3,0)\n\nbs(1\0,2)\n\nend", 23);
    EXPECT_EQ(parseVectorImage(inside), (Paths{{{3, -3, 0}}}));
}

TEST(VectorImageFile, ShippedDrawingsRead) {
    Paths logo = parseVectorImage(readWholeFile(std::string(LUMARET_BIN_DATA) + "/images/logo_element.vec"));
    ASSERT_EQ(logo.size(), 2u);
    EXPECT_EQ(logo[0].size(), 8u);
    EXPECT_EQ(logo[1].size(), 4u);
    EXPECT_EQ(logo[0][0], (ofVec3f{-11, -20, 0}));  // y negated
    Paths world = parseVectorImage(readWholeFile(std::string(LUMARET_BIN_DATA) + "/images/world.vec"));
    size_t points = 0;
    // The total shows points lost inside a path, which the number of paths would not reveal.
    for (const VectorPath& path : world) points += path.size();
    EXPECT_EQ(world.size(), 164u);
    EXPECT_EQ(points, 3662u);
}

// Random bytes, NUL and line ends included, around valid lines: the reader must stay inside its input (run
// under the sanitizers to see it) and only ever produce points of z 0 in non-empty paths.
TEST(VectorImageFile, SurvivesRandomBytes) {
    // The pieces make nearly valid lines frequent, so that the number reading is reached and not
    // just the separator handling. The NUL is built by count because the literal "\0" would give
    // an empty string.
    const std::string pieces[] = {"bs(", "bc(", "1", "-2.5", "e9", ",", "0)", "\n", "\r", "\r\n", " ",
                                  std::string(1, '\0'), "x", "inf", "nan", "0x1p"};
    std::mt19937 random(1234);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Four picks in five take a piece and the fifth a random byte. Texts have 0 to 63 picks,
        // so the empty text comes up too.
        for (int n = round % 64; n > 0; --n)
            text += random() % 5 ? pieces[pick(random)] : std::string(1, static_cast<char>(byte(random)));
        for (const VectorPath& path : parseVectorImage(text)) {
            ASSERT_FALSE(path.empty());
            // Only z is checked: the "inf" and "nan" pieces may put such values into x and y.
            for (const ofVec3f& p : path) ASSERT_EQ(p.z, 0.0f);
        }
    }
}

}  // namespace
