/*
 * Checks the colour table in both directions, from name to index and from index to drawing colour,
 * and then readColour, which turns an attribute into such an index. Its cases separate two
 * fallbacks: an absent attribute or tag takes the caller's default, while a value that is present
 * but unknown becomes 0, red.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/xml/ofxXmlSettings.h"
#include "type/ColourTable.h"

namespace {

struct NamedColour {
    const char* name;
    int index;
    DrawingColour drawn;
};

// Every entry with its index and the colour it draws in: lit channels at 200, never 255.
const NamedColour kTable[] = {
    {"red", 0, {200, 0, 0, 255}},       {"green", 1, {0, 200, 0, 255}},     {"blue", 2, {0, 0, 200, 255}},
    {"cyan", 3, {0, 200, 200, 255}},    {"yellow", 4, {200, 200, 0, 255}},  {"magenta", 5, {200, 0, 200, 255}},
    {"white", 6, {200, 200, 200, 255}},
};

TEST(ColourTable, EveryEntryHasItsIndexAndDrawingColour) {
    for (const NamedColour& c : kTable) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourTable::indexOf(c.name), c.index);
        // Looks up by the expected index, not by the result of indexOf, so a wrong name lookup
        // does not also fail the colour checks.
        EXPECT_EQ(ColourTable::drawingColour(c.index), c.drawn);
        EXPECT_EQ(ColourTable::entries[c.index].a, 255);
    }
}

// Reads the colour of the index-th "object" tag of a one-scene script, the reader standing inside the scene.
int readFromScene(const std::string& objects, int defaultIndex, int tagIndex) {
    ofxXmlSettings reader;
    // EXPECT is used because ASSERT can only return from a function without a result, and this one
    // returns an int.
    EXPECT_TRUE(reader.loadFromString("<scene>" + objects + "</scene>"));
    EXPECT_TRUE(reader.pushTag("scene"));
    return readColour(reader, "object", "colour", defaultIndex, tagIndex);
}

TEST(ReadColour, NamesAndDefaults) {
    struct Case {
        const char* what;
        std::string objects;
        int defaultIndex;
        int tagIndex;
        int expected;
    };
    // Names must match completely and in case. Rows expecting red pass a default other than 0, so
    // red cannot be mistaken for the default.
    const Case cases[] = {
        {"exact name", R"(<object colour="magenta"/>)", 3, 0, 5},
        {"second tag", R"(<object colour="blue"/><object colour="yellow"/>)", 3, 1, 4},
        {"absent attribute takes a text's default", R"(<object/>)", 3, 0, 3},
        {"absent attribute takes an image's default", R"(<object/>)", 1, 0, 1},
        {"absent attribute takes a launch's default", R"(<object/>)", 6, 0, 6},
        {"absent tag takes the default", R"(<object colour="blue"/>)", 6, 4, 6},
        {"other letter case is red, not the default", R"(<object colour="Cyan"/>)", 3, 0, 0},
        {"all capitals is red", R"(<object colour="WHITE"/>)", 6, 0, 0},
        {"unknown name is red", R"(<object colour="orange"/>)", 1, 0, 0},
        {"trailing blank is red", R"(<object colour="green "/>)", 1, 0, 0},
        {"prefix of a name is red", R"(<object colour="cya"/>)", 3, 0, 0},
        {"empty value is red", R"(<object colour=""/>)", 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readFromScene(c.objects, c.defaultIndex, c.tagIndex), c.expected);
    }
}

TEST(ReadColour, ResultStaysInTheTableForAnInvalidDefault) {
    // 7 is one past the last index, 6, and -1 one below the first. Both come back as 0, so the
    // result can index the table without a further check.
    EXPECT_EQ(readFromScene("<object/>", 7, 0), 0);
    EXPECT_EQ(readFromScene("<object/>", -1, 0), 0);
}

}  // namespace
