#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/FontDescription.h"
#include "type/Text.h"
#include "type/VectorFont.h"

namespace {

// Installs the 4 by 8 fixture font (gaps 2 and 3; knows "A" and "B") as the program's font while it lives.
class FixtureFont {
public:
    FixtureFont() : font(testDataPath("type/two_glyphs.vec")) { vectorFont = &font; }
    ~FixtureFont() { vectorFont = nullptr; }

private:
    VectorFont font;
};

// Loads the index-th "object" tag of a one-scene script into a new Text, the reader inside the scene.
std::unique_ptr<Text> loadText(const std::string& objects, int index = 0) {
    ofxXmlSettings reader;
    EXPECT_TRUE(reader.loadFromString("<scene>" + objects + "</scene>"));
    EXPECT_TRUE(reader.pushTag("scene"));
    auto text = std::make_unique<Text>();
    EXPECT_TRUE(text->load(reader, index));
    return text;
}

TEST(Text, ConstructorDefaults) {
    const Text text;
    EXPECT_EQ(text.position, (ofVec3f{0, 0, 0}));
    EXPECT_EQ(text.size, 1);
    EXPECT_EQ(text.colour, 3);
    EXPECT_EQ(text.text, "NOT SET");
    EXPECT_EQ(text.extent, (ofVec3f{0, 0, 0}));
    EXPECT_EQ(text.writer, 0);
    EXPECT_EQ(text.speedMod, 1);
    EXPECT_EQ(text.align, 0);
    EXPECT_EQ(text.name, "not set");
}

TEST(Text, LoadsEveryAttribute) {
    FixtureFont font;
    const auto text = loadText(R"(<object type="text" name="title" startTime="1.5" endTime="4" text="AB|A"
        posX="100.5" posY="-20" size="3" colour="yellow" writer="computer" speedMod="0.5" align="bottomRight"/>)");
    EXPECT_EQ(text->name, "title");
    EXPECT_EQ(text->startTime, 1.5f);
    EXPECT_EQ(text->endTime, 4.0f);
    EXPECT_EQ(text->text, "AB\nA");
    EXPECT_EQ(text->extent, (ofVec3f{2 * 4 + 2, 2 * 8 + 3, 0}));
    EXPECT_EQ(text->position, (ofVec3f{100.5f, -20, 0}));
    EXPECT_EQ(text->size, 3);
    EXPECT_EQ(text->colour, 4);
    EXPECT_EQ(text->writer, 4);
    EXPECT_EQ(text->speedMod, 0.5f);
    EXPECT_EQ(text->align, 10);
}

TEST(Text, MissingAndUnknownAttributes) {
    FixtureFont font;
    struct Case {
        const char* what;
        std::string tag;
        std::string text;
        int colour, writer, align;
    };
    const Case cases[] = {
        {"no attributes: the words not set, cyan, instant, top left", R"(<object type="text"/>)", "not set", 3, 0, 0},
        {"differently cased keywords are not recognised",
         R"(<object text="A" colour="Cyan" writer="Human" align="MiddleMiddle"/>)", "A", 0, 0, 0},
        {"unknown keywords", R"(<object text="A" colour="pink" writer="slow" align="centre"/>)", "A", 0, 0, 0},
        {"every bar becomes a line break", R"(<object text="|A||B|"/>)", "\nA\n\nB\n", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = loadText(c.tag);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->colour, c.colour);
        EXPECT_EQ(text->writer, c.writer);
        EXPECT_EQ(text->align, c.align);
        EXPECT_EQ(text->size, 1);
        EXPECT_EQ(text->speedMod, 1);
        EXPECT_EQ(text->position, (ofVec3f{0, 0, 0}));
    }
}

TEST(Text, ExtentIsMeasuredOnceAtLoad) {
    FixtureFont font;
    // In "not set" only the space is known: the three bytes before it stand at the line start and each adds a
    // cell height, the space adds one more and a cell width, the bytes after it add nothing.
    EXPECT_EQ(loadText(R"(<object/>)")->extent, (ofVec3f{4, 4 * 8, 0}));
    EXPECT_EQ(loadText(R"(<object text="~~~AB"/>)")->extent, (ofVec3f{5 * 4 + 4 * 2, 8, 0}));
}

TEST(Text, LoadsWithoutAFont) {
    vectorFont = nullptr;
    const auto text = loadText(R"(<object text="AB"/>)");
    EXPECT_EQ(text->extent, (ofVec3f{0, 0, 0}));
}

TEST(Text, AlignmentOffsetsUseSizeAndIgnoreZoom) {
    // A 10 by 19 block at size 2 spans 20 by 38 stage units; the anchor moves by half or all of that.
    struct Case {
        int align;
        ofVec3f anchor;
    };
    const Case cases[] = {
        {0, {300, 200, 0}}, {1, {290, 200, 0}}, {2, {280, 200, 0}},  {4, {300, 181, 0}},  {5, {290, 181, 0}},
        {6, {280, 181, 0}}, {8, {300, 162, 0}}, {9, {290, 162, 0}}, {10, {280, 162, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Text text;
        text.position = {300, 200, 0};
        text.size = 2;
        text.extent = {10, 19, 0};
        text.align = c.align;
        EXPECT_EQ(text.anchor(), c.anchor);
    }
}

TEST(Text, MiddleMiddleAtZoomTwoCentresTheBlockWithHalfScaleGlyphs) {
    Text text;
    text.position = {480, 360, 0};
    text.size = 2;
    text.extent = {30, 11, 0};
    text.align = 5;
    EXPECT_EQ(text.anchor(), (ofVec3f{480 - 30, 360 - 11, 0}));
    EXPECT_EQ(text.glyphScale(1), 2);
    EXPECT_EQ(text.glyphScale(2), 1);
    EXPECT_EQ(text.glyphScale(4), 0.5f);
    text.size = 1;
    EXPECT_EQ(text.glyphScale(3), static_cast<float>(1.0 / 3.0));
}

}  // namespace
