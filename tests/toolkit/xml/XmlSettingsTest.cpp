/*
 * Feeds ofxXmlSettings documents from strings and scratch files and checks what its lookups
 * answer. An element is found by name and index at the current level, which pushTag and popTag
 * move, and the type of the default argument decides how an attribute's text is read. A document
 * that can't be parsed counts as empty, so lookups fall back to their defaults while the error
 * text and line number hold the cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {

struct DoubleCase {
    // Pasted unescaped between double quotes in the attribute, so a new case must not contain a
    // double quote, an ampersand or a less-than sign.
    const char* text;
    double expected;  // the default (-7) when the text does not begin with a number
};

class DoublePrefix : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoublePrefix, ReadsTheLongestDecimalPrefixOrKeepsTheDefault) {
    ofxXmlSettings reader;
    std::string document = std::string("<a v=\"") + GetParam().text + "\"/>";
    ASSERT_TRUE(reader.loadFromString(document));
    // The default is written -7.0 to pick the double reading; a plain -7 would pick the int one.
    // No case spells -7, so that result can only be the default.
    EXPECT_DOUBLE_EQ(reader.getAttribute("a", "v", -7.0), GetParam().expected) << '"' << GetParam().text << '"';
}

// An exponent counts only when digits follow it: "1e" and "2e+x" stop before the e and give 1 and
// 2. "0x10" gives 0 because reading ends at the x, and "nan" and "inf" are not taken as numbers,
// unlike with strtod.
INSTANTIATE_TEST_SUITE_P(Numbers, DoublePrefix,
                         ::testing::Values(DoubleCase{" 2.5x", 2.5}, DoubleCase{"2.5", 2.5}, DoubleCase{"1e3", 1000},
                                           DoubleCase{"-0.5", -0.5}, DoubleCase{"+4", 4}, DoubleCase{".5", 0.5},
                                           DoubleCase{"5.", 5}, DoubleCase{"1e", 1}, DoubleCase{"2e+x", 2},
                                           DoubleCase{"-1.5E-2", -0.015}, DoubleCase{"x2", -7}, DoubleCase{"", -7},
                                           DoubleCase{"+", -7}, DoubleCase{".", -7}, DoubleCase{"- 1", -7},
                                           DoubleCase{"nan", -7}, DoubleCase{"inf", -7},
                                           DoubleCase{"0x10", 0}));

struct IntCase {
    const char* text;
    int expected;  // the default (-7) when the text does not begin with a number
};

class IntPrefix : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntPrefix, ReadsSignAndDigitsFromTheStart) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(std::string("<a v=\"") + GetParam().text + "\"/>"));
    EXPECT_EQ(reader.getAttribute("a", "v", -7), GetParam().expected) << '"' << GetParam().text << '"';
}

// Reading stops at the first byte that is not a digit, so "2.5" gives 2 without rounding. Twenty
// digits overflow an int and are clamped to its nearest limit instead of wrapping. The lowest int
// is written as a subtraction because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Numbers, IntPrefix,
                         ::testing::Values(IntCase{"2.5", 2}, IntCase{"-3", -3}, IntCase{" +12abc", 12},
                                           IntCase{"abc", -7}, IntCase{"", -7}, IntCase{"-", -7},
                                           IntCase{"99999999999999999999", 2147483647},
                                           IntCase{"-99999999999999999999", -2147483647 - 1}));

TEST(XmlSettings, ReadsSeveralTopLevelElementsWithoutARoot) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<appSettings><misc a=\"1\"/></appSettings>\n<images/><scenes><scene/></scenes>"));
    EXPECT_EQ(reader.getNumTags("appSettings"), 1);
    EXPECT_EQ(reader.getNumTags("images"), 1);
    ASSERT_TRUE(reader.pushTag("scenes"));
    EXPECT_EQ(reader.getNumTags("scene"), 1);
    // popTag answers with the level it returns to, here 0 for the top.
    EXPECT_EQ(reader.popTag(), 0);
}

TEST(XmlSettings, ReadsTheNthElementOfANameAndDefaultsPastTheEnd) {
    ofxXmlSettings reader;
    // The index counts only elements of the asked name: the x in between is skipped, so "b" is
    // index 1 and the bare o is index 2.
    ASSERT_TRUE(reader.loadFromString("<o n=\"a\"/><x/><o n=\"b\"/><o/>"));
    EXPECT_EQ(reader.getAttribute("o", "n", "none", 0), "a");
    EXPECT_EQ(reader.getAttribute("o", "n", "none", 1), "b");
    EXPECT_EQ(reader.getAttribute("o", "n", "none", 2), "none");  // element without the attribute
    EXPECT_EQ(reader.getAttribute("o", "n", "none", 3), "none");  // no such element
    EXPECT_EQ(reader.getAttribute("o", "n", "none", 0), "a");      // going back works after walking forward
    EXPECT_EQ(reader.getAttribute("o", "n", "none", -1), "none");
}

TEST(XmlSettings, MissingTagLogsTheNoticeAndStaysAtItsLevel) {
    LogCapture log;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<outer><inner/></outer>"));
    ASSERT_TRUE(reader.pushTag("outer"));
    EXPECT_FALSE(reader.pushTag("missing"));
    EXPECT_EQ(log.lines().back(), "OF: OF_LOG_WARNING: pushTag - <missing> tag not found");
    // A failed pushTag leaves the level at 1, so a caller must pop only after a push that returned
    // true.
    EXPECT_EQ(reader.getPushLevel(), 1);
    EXPECT_EQ(reader.getNumTags("inner"), 1);
}

TEST(XmlSettings, NestedElementIsNotFoundAtTheTopLevel) {
    LogCapture log;
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<wrapper><scenes/></wrapper>"));
    // The search covers only the elements directly at the current level; scenes would be found
    // after pushing wrapper.
    EXPECT_FALSE(reader.pushTag("scenes"));
}

TEST(XmlSettings, BadDocumentsGiveAnEmptyDocumentAndDefaults) {
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "<a>";
    // The garbage case passes its length of 12 because it starts with a zero byte; without the
    // length the string would end there and repeat the empty case.
    const std::string cases[] = {
        "",                                        // empty
        "<scenes><scene startTime=\"1\"",          // truncated
        std::string("\x00\xff\xfe<\x01garbage", 12),  // binary garbage
        nested,                                    // deeply nested and never closed
        "<a v=\"" + std::string(1 << 20, '7') + "\"/>",  // very long attribute: well-formed, read as a huge number
    };
    for (const auto& text : cases) {
        LogCapture log;
        ofxXmlSettings reader;
        // The result is not checked because the cases differ: the long attribute is well-formed,
        // the truncated document is not.
        reader.loadFromString(text, "config.xml");
        // The truncated case opens a scenes element, yet the count must be 0: nothing read before
        // the error is kept.
        EXPECT_EQ(reader.getNumTags("scenes"), 0);
        EXPECT_FALSE(reader.pushTag("scenes"));
        EXPECT_EQ(reader.getAttribute("scene", "startTime", 3.0), 3.0);
    }
}

TEST(XmlSettings, NotWellFormedDocumentIsReportedOnceWithTheLineToBlame) {
    LogCapture log;
    ofxXmlSettings reader;
    EXPECT_FALSE(reader.loadFromString("<a><b></a>", "config.xml"));
    EXPECT_EQ(log.count("could not read 'config.xml'"), 1);
    // Must hold for the next check to mean anything, as an empty text would not identify a
    // message.
    EXPECT_FALSE(reader.getErrorText().empty());
    EXPECT_EQ(log.count(reader.getErrorText()), 1);

    EXPECT_FALSE(reader.loadFromString("<scenes>\n  <scene>\n\n  </scenes>\n", "config.xml"));
    EXPECT_EQ(reader.getErrorLineNumber(), 2) << "the element left open";
    // The same reader is reused on purpose: a successful load has to clear the error left by the
    // failed one.
    EXPECT_TRUE(reader.loadFromString("<scenes/>"));
    EXPECT_EQ(reader.getErrorLineNumber(), 0);
    EXPECT_EQ(reader.getErrorText(), "");
}

TEST(XmlSettings, MissingFileIsAnEmptyDocumentWithoutAMessage) {
    LogCapture log;
    ScratchFolder folder(true);
    ofxXmlSettings reader;
    EXPECT_FALSE(reader.loadFile("config.xml"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reader.getNumTags("images"), 0);
    // The log stays silent, so the error text is what tells a missing file from an empty document.
    EXPECT_EQ(reader.getErrorText(), "could not be read");
    EXPECT_EQ(reader.getErrorLineNumber(), 0);
}

TEST(XmlSettings, LoadsFilesThroughTheDataFolder) {
    ScratchFolder folder(true);
    folder.write("data/config.xml", "<misc a=\"x\"/>");
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFile("config.xml"));
    EXPECT_EQ(reader.getAttribute("misc", "a", ""), "x");
    // A second, fresh reader shows that a path already starting with data/ finds the same file,
    // without the folder being added twice.
    ofxXmlSettings again;
    ASSERT_TRUE(again.loadFile("data/config.xml"));
    EXPECT_EQ(again.getAttribute("misc", "a", ""), "x");
}

TEST(XmlSettings, ReportsSourceLinesOfElements) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString("<scenes>\n  <scene/>\n\n  <scene/>\n</scenes>"));
    ASSERT_TRUE(reader.pushTag("scenes"));
    // Lines count from 1 and blank ones are included, so the scenes stand on 2 and 4. That leaves
    // 0 free to mean no such element.
    EXPECT_EQ(reader.getLineNumber("scene", 0), 2);
    EXPECT_EQ(reader.getLineNumber("scene", 1), 4);
    EXPECT_EQ(reader.getLineNumber("scene", 2), 0);
}

}  // namespace
