// The XML reader's read listener, attribute names and number ends: what tools that explain a document rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofNumberPrefix.h"
#include "toolkit/xml/ofxXmlSettings.h"

namespace {
// The line numbers in the expected reads count the lines of this text: top is on 1, item on 2 and
// other on 4.
const char* document =
    "<top>\n"
    "  <item a=\"1\" b=\"two\"/>\n"
    "</top>\n"
    "<other z=\"9\"/>\n";

// A read as a line of text: kind, line, found, tag, which, attribute, text or "-", default.
std::string describe(const ofxXmlRead& read) {
    // The names are indexed by the numeric value of read.kind, so their order has to follow the
    // enumerators. A null text becomes "-", which keeps a missing attribute apart from an empty
    // one.
    static const char* kinds[] = {"enter", "text", "integer", "double"};
    return std::string(kinds[static_cast<int>(read.kind)]) + " " + std::to_string(read.line) + " " +
           (read.found ? "found " : "absent ") + std::string(read.tag) + "[" + std::to_string(read.which) + "]." +
           std::string(read.attribute) + " = " + (read.text ? read.text : "-") + " / " + read.defaultValue;
}

// Collects reads for as long as it lives. The reader holds a bare pointer to the listener member,
// so the destructor has to clear it before that member goes. The lambda captures this, so a copy's
// listener would still write to the first object. Clearing sets null rather than an earlier
// listener, so these do not nest.
class ListenedReads {
public:
    ListenedReads() : listener([this](const ofxXmlRead& read) { reads.push_back(describe(read)); }) {
        ofxXmlSettings::setReadListener(&listener);
    }
    ~ListenedReads() { ofxXmlSettings::setReadListener(nullptr); }
    std::vector<std::string> reads;

private:
    ofxXmlReadListener listener;
};
}  // namespace

TEST(XmlReadListener, ReportsEveryReadWithItsElementTextAndDefault) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    // Declared outside the block because the list inside listened ends with the listener.
    std::vector<std::string> reads;
    {
        ListenedReads listened;
        reader.pushTag("top");
        reader.getAttribute("item", "a", 0.5, 0);
        reader.getAttribute("item", "b", 7, 0);
        reader.getAttribute("item", "c", std::string("none"), 0);
        // The float default has to show as 0.1; widened to double first, it would read
        // 0.10000000149011612.
        reader.getAttribute("item", "a", 0.1f, 3);  // no such element: the line is the one searched in
        reader.getLineNumber("item");                // not a read
        reader.getAttributeNames("item");            // not a read
        ofSetLogLevel(OF_LOG_SILENT);
        reader.pushTag("missing");
        ofSetLogLevel(OF_LOG_NOTICE);
        // One pop is enough to get from top back to the root, where other is found: the failed
        // push added no level.
        reader.popTag();
        reader.getAttribute("other", "z", 1.0, 0);
        reads = listened.reads;
    }
    reader.getAttribute("other", "z", 1.0, 0);  // no listener any more
    // Found speaks of the element, not the attribute: item has no c, yet that read is found with
    // text "-". The raw text is reported even where it is no number, as with "two" read as an
    // integer.
    const std::vector<std::string> expected = {
        "enter 1 found top[0]. = - / ",
        "double 2 found item[0].a = 1 / 0.5",
        "integer 2 found item[0].b = two / 7",
        "text 2 found item[0].c = - / none",
        "double 1 absent item[3].a = - / 0.1",
        "enter 1 absent missing[0]. = - / ",
        "double 4 found other[0].z = 9 / 1",
    };
    EXPECT_EQ(reads, expected);
}

TEST(XmlReadListener, AttributeNamesInDocumentOrder) {
    ofxXmlSettings reader;
    ASSERT_TRUE(reader.loadFromString(document));
    EXPECT_EQ(reader.getAttributeNames("other"), std::vector<std::string>{"z"});
    reader.pushTag("top");
    EXPECT_EQ(reader.getAttributeNames("item"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(reader.getAttributeNames("item", 1).empty());
    EXPECT_TRUE(reader.getAttributeNames("nothing").empty());
}

// In "  -1e3x" the two blanks count towards the offset, so the end is 6, at the x. In "1e" the
// exponent has no digits, so the number ends at 1. Read as an integer, "2.5" stops at the point.
TEST(NumberPrefix, TellsWhereTheNumberEnds) {
    struct Case {
        const char* text;
        bool isDouble;
        bool read;
        size_t end;  // offset of the end, when read
    };
    const Case cases[] = {
        {"2.5", true, true, 3},   {"  -1e3x", true, true, 6}, {"12,5", true, true, 2},  {"1e", true, true, 1},
        {"abc", true, false, 0},  {"2.5", false, true, 1},    {" +42 ", false, true, 4}, {"-", false, false, 0},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        bool read = false;
        if (c.isDouble) {
            double value = 0;
            read = ofParseDoublePrefix(c.text, value, end);
        } else {
            int value = 0;
            read = ofParseIntPrefix(c.text, value, end);
        }
        EXPECT_EQ(read, c.read) << c.text;
        // With no number read, end must be null, so a caller has to check the result before
        // subtracting from it.
        if (c.read) EXPECT_EQ(static_cast<size_t>(end - c.text), c.end) << c.text;
        else EXPECT_EQ(end, nullptr) << c.text;
    }
}
