/*
 * Checks how stroke fonts load from bytes and from disk: which lines are accepted, how values
 * become points, which line a warning names and when loading stops. Table rows go through
 * expectLoads, which loads the bytes while capturing the log, then compares a text form of the
 * glyphs, the warnings and the metrics. The last test feeds stitched random input to loading,
 * layout and measuring, and checks properties instead of fixed results.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "type/FontDescription.h"
#include "type/VectorFont.h"

namespace {

using namespace std::string_literals;

const std::string kLabel = "fonts/test.vec";

// Rebuilds the complete log line, prefix included, so a change of level or wording fails the
// comparison too. Line numbers count from 1.
std::string warningFor(const std::string& path, int line) {
    return "OF: OF_LOG_WARNING: Error in font file '" + path + "', line " + std::to_string(line);
}

// Members are filled by position, so a row that sets metrics but expects no warning has to write
// {} for warningLines. The defaults for size and spacing are the values a font keeps when its file
// sets neither.
struct FileCase {
    const char* what;
    std::string bytes;
    // Points appear as stored, with y turned over: a y of 2 in a cell 10 high reads as 8. The
    // built-in blank space and tilde are not listed, which is why an empty file gives an empty
    // string.
    std::string glyphs;              // describeGlyphs of the loaded font
    std::vector<int> warningLines = {};  // lines reported, in order
    ofVec3f size{10, 10, 0};
    ofVec3f spacing{10, 10, 0};
};

void expectLoads(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before loading and anew for each row, so that one row's warnings cannot show up
        // in the next.
        LogCapture log;
        const VectorFont font = VectorFont::fromBytes(c.bytes, kLabel);
        EXPECT_EQ(describeGlyphs(font), c.glyphs);
        std::vector<std::string> expectedLog;
        for (int line : c.warningLines) expectedLog.push_back(warningFor(kLabel, line));
        EXPECT_EQ(log.lines(), expectedLog);
        EXPECT_EQ(font.getSize(), c.size);
        EXPECT_EQ(font.getSpacing(), c.spacing);
        // ASSERT leaves the function when a glyph is missing, because the space is dereferenced
        // below. The rows after it then do not run.
        ASSERT_NE(font.glyph(' '), nullptr);
        ASSERT_NE(font.glyph('~'), nullptr);
        EXPECT_TRUE(font.glyph(' ')->strokes.empty());
    }
}

TEST(VectorFontFile, FinalAndSingleLines) {
    // The last line is dropped whatever it holds, and a closing break does not start another line.
    // With one break after B, B is the last line and is lost; a second break adds an empty last
    // line, and B is read. The rows of the other tables end in two breaks for this reason.
    expectLoads({
        {"empty file", "", ""},
        {"single stroke line without break", "A,0,0,10,10", ""},
        {"single stroke line with its break", "A,0,0,10,10\n", ""},
        {"final stroke line is not read", "A,0,0,10,10\nB,0,0,1,1\n", "A[0,10 10,0]"},
        {"an empty last line lets the stroke be read", "A,0,0,10,10\nB,0,0,1,1\n\n", "A[0,10 10,0]B[0,10 1,9]"},
        {"a final comment lets the stroke be read", "A,0,0,10,10\n## end", "A[0,10 10,0]"},
        {"a final bad line is not even reported", "A,0,0\nbad", "A[0,10]"},
    });
}

TEST(VectorFontFile, FirstTokenAndCommaGlyph) {
    // A line that starts with a comma takes its token up to the first space, and only a token of
    // exactly two commas is valid: it stands for the comma glyph. So ",,1,2" is one unknown token.
    // Other lines skip leading blanks and commas, and their token ends at the next blank or comma.
    expectLoads({
        {"two commas and a space start a comma stroke", ",, 1,2,3,4\n\n", ",[1,8 3,6]"},
        {"exactly two commas give the comma an empty stroke", ",,\n\n", ",[]"},
        {"a single comma is an error", ",\n\n", "", {1}},
        {"a comma, a space and values is an error", ", 1,2\n\n", "", {1}},
        {"a comma token runs to the first space, not comma", ",,1,2\n\n", "", {1}},
        {"leading blanks and commas are skipped", "  ,, A 1,2\n\n", "A[1,8]"},
        {"a token ends at its first comma", "A,1,2\n\n", "A[1,8]"},
        {"a tab does not end a token", "A\t1,2\n\n", "", {1}},
        {"only blanks and commas: warned and skipped", " , ,\nA,0,0\n\n", "A[0,10]", {1}},
        {"only blanks: warned and skipped", "   \nA,0,0\n\n", "A[0,10]", {1}},
        {"one number sign is a glyph", "#,1,1\n\n", "#[1,9]"},
        {"two number signs are a comment", "## A,1,1\n\n", ""},
        {"three number signs are an error", "### note\n\n", "", {1}},
        {"a word that is no keyword is an error", "sizes,1,2\nA,0,0\n\n", "A[0,10]", {1}},
        {"a line with a key and no values makes the key known", "A\n\n", "A[]"},
        {"several lines give several strokes in order", "A,0,0,1,1\nB,5,5\nA,2,2\n\n", "A[0,10 1,9][2,8]B[5,5]"},
        {"the tilde may be given strokes", "~,0,5,10,5\n\n", "~[0,5 10,5]"},
        {"a zero byte can be a key", "\0,1,1\n\n"s, "<0>[1,9]"},
    });
}

TEST(VectorFontFile, Values) {
    // Values pair up as x and y, and y becomes the cell height minus y, so -1.5 gives 10 + 1.5 =
    // 11.5. In "A 1 2,3" the first blank ends the token, "1 2" reads as 1, and y is 10 - 3 = 7.
    // The s suffix keeps the bytes after a zero byte, where a plain literal would be cut.
    expectLoads({
        {"runs of commas are one separator", "A,,1,,,2,\n\n", "A[1,8]"},
        {"a lone last x is dropped", "A,1,2,3\n\n", "A[1,8]"},
        {"a single value gives an empty stroke", "A,5\n\n", "A[]"},
        {"a field of blanks is 0", "A, ,5\n\n", "A[0,5]"},
        {"a space does not separate values", "A 1 2,3\n\n", "A[1,7]"},
        {"text that is no number is 0", "A,x,y7\n\n", "A[0,10]"},
        {"a number prefix is read", "A,2.5e1q,-1.5\n\n", "A[25,11.5]"},
        {"a zero byte ends a value but not the line", "A,1,2\0,3,4\n\n"s, "A[1,8 3,6]"},
        {"points outside the cell are kept", "A,-5,20\n\n", "A[-5,-10]"},
    });
}

TEST(VectorFontFile, Metrics) {
    // A metric line with fewer than two values stops loading there: earlier results stay, and
    // later lines are neither read nor reported. Since y is turned over as each line is read, 0
    // becomes 10 under the default height but 30 after "size,20,30".
    expectLoads({
        {"keywords in any letter case", "SIZE,20,30\nSpacing,1,2\n\n", "", {}, {20, 30, 0}, {1, 2, 0}},
        {"values beyond the first two are ignored", "size,4,5,6\nsPaCiNg,7,8,9\n\n", "", {}, {4, 5, 0}, {7, 8, 0}},
        {"a blank separates the keyword", "size 6,7\n\n", "", {}, {6, 7, 0}},
        {"size with one value ends loading silently", "A,0,0\nsize,5\nB,0,0\n\n", "A[0,10]"},
        {"size with no value ends loading", "A,0,0\nSize\nB,0,0\nbad\n\n", "A[0,10]"},
        {"spacing with one value ends loading", "spacing,3\nB,0,0\n\n", ""},
        {"an earlier metric stays when loading ends", "size,4,6\nspacing,1\nB,0,0\n\n", "", {}, {4, 6, 0}},
        {"strokes keep the flip of the size they were read with", "A,0,0\nsize,20,30\nB,0,0\n\n",
         "A[0,10]B[0,30]", {}, {20, 30, 0}},
    });
}

TEST(VectorFontFile, PhysicalLineNumbers) {
    expectLoads({
        {"empty and comment lines count", "\n## one\n\n## two\nxx\n\n", "", {5}},
        {"CR LF counts one line", "\r\n## c\r\nxx\r\n\r\n", "", {3}},
        {"lone CR counts one line", "\r## c\rxx\r\r", "", {3}},
        {"mixed endings", "\n\r\n\r## c\r\nxx\n\ryy\r\n\n", "", {5, 7}},
        {"every bad line is reported", "xx\nA,0,0\nyy\n\n", "A[0,10]", {1, 3}},
    });
}

TEST(VectorFontFile, WarningCarriesThePathAsGiven) {
    LogCapture log;
    // The percent signs would be altered if the path were used as a printf format, so an exact
    // match shows it is handled as plain data.
    const std::string path = "odd %s %d path.vec";
    VectorFont::fromBytes("bad\n\n", path);
    EXPECT_EQ(log.lines(), std::vector<std::string>{warningFor(path, 1)});
}

// A path without a file still gives a usable font, and the log stays silent, so a caller cannot
// learn of the failure there.
TEST(VectorFontFile, MissingFileGivesOnlyTheBlanks) {
    LogCapture log;
    const VectorFont font(testDataPath("type/no-such-font.vec"));
    EXPECT_EQ(describeGlyphs(font), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_NE(font.glyph(' '), nullptr);
    EXPECT_NE(font.glyph('~'), nullptr);
    // Nothing is known, so each byte stands at a line start and adds a cell height.
    EXPECT_EQ(font.measure("HELLO"), (ofVec3f{0, 5 * 10, 0}));
}

// Covers the constructor that reads from a path, which the table rows bypass by handing over
// bytes.
TEST(VectorFontFile, FixtureFileOnDisk) {
    LogCapture log;
    const VectorFont font(testDataPath("type/two_glyphs.vec"));
    EXPECT_EQ(describeGlyphs(font), "A[0,8 2,0 4,8][1,4 3,4]B[0,0 0,8]");
    EXPECT_EQ(font.getSize(), (ofVec3f{4, 8, 0}));
    EXPECT_EQ(font.getSpacing(), (ofVec3f{2, 3, 0}));
    EXPECT_TRUE(log.lines().empty());
}

// Files stitched from the format's own pieces and stray bytes: loading must end in order, keep its invariants,
// and report only well-formed warnings; the loaded font must lay out any text without reading astray.
TEST(VectorFontFile, SurvivesRandomBytes) {
    // The zero byte needs its s suffix, since a plain literal would become an empty string. 1e99
    // is beyond the range of float.
    const std::string pieces[] = {",",  ",,", " ",    "##",  "size", "SPACING", "A",    "~",      "1",
                                  "-2.5", "e9", "1e99", "\n",  "\r",   "\r\n",    "\t",   "\0"s, "0x1p3", "|"};
    // The fixed seed lets a failing round be repeated with the same build.
    std::mt19937 random(4321);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    // Drawn as int because the standard does not allow character types for this distribution; the
    // result is narrowed when used.
    std::uniform_int_distribution<int> byte(0, 255);
    // Inputs have 0 to 79 pieces, so empty input returns every 80 rounds. About one piece in six
    // is a single random byte; the others come from the table.
    for (int round = 0; round < 5000; ++round) {
        std::string bytes;
        for (int n = round % 80; n > 0; --n)
            bytes += random() % 6 ? pieces[pick(random)] : std::string(1, static_cast<char>(byte(random)));
        LogCapture log;
        const VectorFont font = VectorFont::fromBytes(bytes, "random.vec");
        ASSERT_NE(font.glyph(' '), nullptr);
        ASSERT_NE(font.glyph('~'), nullptr);
        ASSERT_TRUE(font.glyph(' ')->strokes.empty());
        for (int c = 0; c < 256; ++c) {
            const VectorFont::Glyph* g = font.glyph(static_cast<unsigned char>(c));
            if (!g) continue;
            for (const auto& stroke : g->strokes)
                for (const ofVec3f& p : stroke) ASSERT_EQ(p.z, 0.0f);
        }
        // Starting rfind at 0 allows a match only at the front, which makes this a test for the
        // prefix.
        for (const std::string& line : log.lines())
            ASSERT_EQ(line.rfind("OF: OF_LOG_WARNING: Error in font file 'random.vec', line ", 0), 0u) << line;

        // The file's own bytes as a text: one visit per known byte that is not a break, up to the first zero.
        size_t expectedVisits = 0;
        for (char c : bytes) {
            if (c == 0) break;
            expectedVisits += !VectorFont::isLineBreak(static_cast<unsigned char>(c)) &&
                              font.glyph(static_cast<unsigned char>(c)) != nullptr;
        }
        size_t visits = 0;
        font.layout(bytes, [&](const VectorFont::Glyph&, float, float) { ++visits; });
        ASSERT_EQ(visits, expectedVisits);
        ASSERT_EQ(font.measure(std::string_view(bytes)).z, 0.0f);
    }
}

}  // namespace
