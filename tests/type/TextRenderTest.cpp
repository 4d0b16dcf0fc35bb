// Text drawn through the offscreen window, checked by its pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/AllocationCounter.h"
#include "support/OffscreenTestSupport.h"
#include "support/TestSupport.h"
#include "timeline/FrameEffects.h"
#include "toolkit/app/ofBaseApp.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/xml/ofxXmlSettings.h"
#include "type/Text.h"
#include "type/VectorFont.h"

namespace {

constexpr int W = 64, H = 48;
const Rgb kBlack{0, 0, 0};
const Rgb kCyan{0, 200, 200};

// Runs one frame of a W by H window on black with `draw` as the app's draw, at camera zoom `zoom`.
Picture drawOneFrame(const std::function<void()>& draw, float zoom = 1) {
    struct OneFrameApp : ofBaseApp {
        std::function<void()> body;
        void draw() override { body(); }
    } app;
    app.body = draw;
    ofAppOffscreenWindow& window = offscreenWindow(W, H);
    window.setMaxFrames(1);
    ofBackground(0);
    frameEffects.zoom = zoom;
    window.runApp(app);
    frameEffects.resetCamera();
    return readWindow(window);
}

class TextRender : public ::testing::Test {
protected:
    // The fixture font knows one glyph, "L": a single stroke (1,1)-(1,9)-(8,9) in a 10 by 10 cell, y down,
    // with gaps of 2, so the advance is 12.
    void SetUp() override { vectorFont = &font; }
    void TearDown() override { vectorFont = nullptr; }

    VectorFont font{testDataPath("type/one_glyph.vec")};

    static std::unique_ptr<Text> loadText(const std::string& attributes) {
        ofxXmlSettings reader;
        EXPECT_TRUE(reader.loadFromString("<scene><object type=\"text\" " + attributes + "/></scene>"));
        EXPECT_TRUE(reader.pushTag("scene"));
        auto text = std::make_unique<Text>();
        EXPECT_TRUE(text->load(reader, 0));
        return text;
    }
};

TEST_F(TextRender, OneGlyphDrawsItsStrokeFlippedScaledAndCyan) {
    const auto text = loadText(R"(text="L" posX="20.5" posY="10.5" size="2")");
    const Picture picture = drawOneFrame([&] { text->draw(0); });
    // Stage = anchor + 2 × font units: the upright at x 22.5, the foot along y 28.5 (near the cell's bottom).
    EXPECT_EQ(picture.at(22, 14), kCyan);
    EXPECT_EQ(picture.at(22, 22), kCyan);
    EXPECT_EQ(picture.at(26, 28), kCyan);
    EXPECT_EQ(picture.at(34, 28), kCyan);
    // Unflipped, the foot would lie along y 12.5; nothing lies beyond the cell.
    EXPECT_EQ(picture.at(30, 12), kBlack);
    EXPECT_EQ(picture.at(20, 20), kBlack);
    EXPECT_EQ(picture.at(22, 32), kBlack);
    EXPECT_EQ(picture.at(40, 28), kBlack);
}

TEST_F(TextRender, ZoomShrinksTheGlyphsButNotTheAnchor) {
    const auto text = loadText(R"(text="L" posX="20.5" posY="10.5" size="2")");
    const Picture picture = drawOneFrame([&] { text->draw(0); }, 2);
    // Glyph scale 2 / 2 = 1: the foot along y 19.5 from x 21.5 to 28.5.
    EXPECT_EQ(picture.at(25, 19), kCyan);
    EXPECT_EQ(picture.at(21, 15), kCyan);
    EXPECT_EQ(picture.at(30, 28), kBlack);
}

TEST_F(TextRender, ColourStaysSetAfterAnActiveTextAndUntouchedByAnInactiveOne) {
    struct Case {
        const char* what;
        std::string attributes;
        Rgb footColour;    // the glyph's foot at (26, 28)
        Rgb circleColour;  // a circle drawn after the text
    };
    const Case cases[] = {
        {"active magenta text", R"(text="L" posX="20.5" posY="10.5" size="2" colour="magenta")", {200, 0, 200},
         {200, 0, 200}},
        {"white is a light grey", R"(text="L" posX="20.5" posY="10.5" size="2" colour="white")", {200, 200, 200},
         {200, 200, 200}},
        {"inactive text", R"(text="L" posX="20.5" posY="10.5" size="2" colour="yellow" startTime="5")", kBlack,
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto text = loadText(c.attributes);
        const Picture picture = drawOneFrame([&] {
            ofSetColor(255, 0, 0);
            text->draw(0);
            ofCircle(55.5f, 40.5f, 3);
        });
        EXPECT_EQ(picture.at(26, 28), c.footColour);
        EXPECT_EQ(picture.at(55, 40), c.circleColour);
    }
}

TEST_F(TextRender, DrawingAllocatesNothing) {
    // Every writer, with a text on several lines that is too long for a string's in-place buffer; the first
    // pass warms whatever the renderer keeps.
    const char* writers[] = {"instant", "flash", "flashFast", "human", "computer"};
    for (const char* writer : writers) {
        SCOPED_TRACE(writer);
        const auto text = loadText(R"(text="LLLLLLLLLLLL|L~LLLLLLLLLLL|xLLLLLLLLLLLL" posX="5" posY="5" )"
                                   R"(align="middleMiddle" writer=")" + std::string(writer) + "\"");
        size_t allocations = 1;
        drawOneFrame([&] {
            for (float t : {0.1f, 0.5f}) text->draw(t);
            const AllocationCounter counter;
            for (float t : {0.0f, 0.1f, 0.5f, 0.8f, 2.0f}) text->draw(t);
            allocations = counter.count();
        });
        EXPECT_EQ(allocations, 0u);
    }
}

// Whether every lit pixel of `part` is lit in the same colour in `whole`.
bool isContainedIn(const Picture& part, const Picture& whole) {
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            if (part.at(x, y) != kBlack && part.at(x, y) != whole.at(x, y)) return false;
    return true;
}

int litCount(const Picture& picture) {
    int n = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) n += picture.at(x, y) != kBlack;
    return n;
}

TEST_F(TextRender, AlignedTextDoesNotMoveWhileItTypes) {
    // "LLL" is 3 × 10 + 2 × 2 = 34 wide and 10 high; the first L's upright stands at anchor x + 1.
    struct Case {
        const char* attributes;
        int firstUprightColumn;  // floor(anchor x + 1)
        int uprightRow;          // a row inside the upright
    };
    const Case cases[] = {
        {R"(posX="60.5" posY="10.5" align="topRight")", 27, 15},      // anchor (60.5 - 34, 10.5)
        {R"(posX="40.5" posY="40.5" align="bottomMiddle")", 24, 35},  // anchor (40.5 - 17, 40.5 - 10)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto text = loadText(std::string(R"(text="LLL" writer="human" )") + c.attributes);
        const Picture typing = drawOneFrame([&] { text->draw(0); });     // one byte shown
        const Picture typed = drawOneFrame([&] { text->draw(1); });      // all three
        EXPECT_EQ(typing.at(c.firstUprightColumn, c.uprightRow), kCyan);
        EXPECT_EQ(typed.at(c.firstUprightColumn, c.uprightRow), kCyan);
        EXPECT_EQ(typing.at(c.firstUprightColumn + 24, c.uprightRow), kBlack);
        EXPECT_EQ(typed.at(c.firstUprightColumn + 24, c.uprightRow), kCyan);
        EXPECT_TRUE(isContainedIn(typing, typed));
        EXPECT_GT(litCount(typing), 0);
        EXPECT_LT(litCount(typing) * 2, litCount(typed));
    }
}

}  // namespace
