// The logo drawn through the offscreen window with the production's "logoElement" drawing: which grid cells
// show at a given time, in which colour, and mirrored.
#include <set>

#include "map/MapRenderSupport.h"
#include "map/VesmarLogo.h"
#include "type/ColourTable.h"

namespace {

struct Cell {
    int row;
    Rgb colour;
};

class LogoRender : public MapRender {
protected:
    void SetUp() override {
        MapRender::SetUp();
        installImages(std::string(R"(<image name="logoElement" filename=")") + LUMARET_BIN_DATA +
                      R"(/images/logo_element.vec"/>)");
    }
    // Grid cells (rows of the layout) that show anything, given the logo's origin and horizontal scale; each
    // element is 40 units across on a 50-unit grid, so a box of 22 around a cell sees only its own element.
    std::set<int> litRows(const TexturePixels& picture, float originX, float originY, float scaleX) {
        std::set<int> rows;
        for (int i = 0; i < logoElementCount; ++i) {
            int x = static_cast<int>(originX + scaleX * logoLayout[i].offset.x);
            int y = static_cast<int>(originY + logoLayout[i].offset.y);
            if (countLit(picture, x - 22, y - 22, x + 22, y + 22) > 0) rows.insert(i);
        }
        return rows;
    }
};

TEST_F(LogoRender, ShowsTheElementsOfItsTime) {
    VesmarLogo logo;
    ASSERT_TRUE(loadObject(logo, R"(<object type="vesmarLogo" startTime="1" posX="480" posY="360"/>)"));
    std::set<int> all;
    for (int i = 0; i < logoElementCount; ++i) all.insert(i);
    struct Case {
        float t;
        std::set<int> rows;
    };
    const Case cases[] = {{0.5f, {}}, {1, {10}}, {1.07f, {}}, {1.12f, {7, 10}}, {4, all}, {7.5f, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        TexturePixels picture = drawFrame([&] { logo.draw(c.t); });
        EXPECT_EQ(litRows(picture, 480, 360, 1), c.rows);
        // Nothing outside the grid.
        EXPECT_EQ(countLit(picture, 0, 0, 480 - 160, stageHeight - 1), 0);
    }
}

TEST_F(LogoRender, EachElementInItsTableColourAndMirroredWithNegativeScale) {
    VesmarLogo logo;
    ASSERT_TRUE(loadObject(logo, R"(<object type="vesmarLogo" posX="480" posY="360" scaleX="-1"/>)"));
    TexturePixels picture = drawFrame([&] { logo.draw(0.12f); });
    // Row 7 (blue, offset (30, 0)) mirrored to the left of the origin; row 10 (red, (-130, 50)) to the right.
    EXPECT_EQ(litRows(picture, 480, 360, -1), (std::set<int>{7, 10}));
    Rgb blue{0, 0, 200}, red{200, 0, 0};
    EXPECT_GT(countPixels(picture, 450 - 22, 360 - 22, 450 + 22, 360 + 22, &blue), 40);
    EXPECT_GT(countPixels(picture, 610 - 22, 410 - 22, 610 + 22, 410 + 22, &red), 40);
    EXPECT_EQ(countLit(picture, 0, 0, stageWidth - 1, 335), 0);  // the top row of the grid is empty
}

TEST_F(LogoRender, WithoutTheDrawingNothingShows) {
    ofxXmlSettings reader;
    reader.loadFromString("<images/>");
    imageLibrary->load(reader);
    VesmarLogo logo;
    ASSERT_TRUE(loadObject(logo, R"(<object type="vesmarLogo" posX="480" posY="360"/>)"));
    TexturePixels picture = drawFrame([&] { logo.draw(3); });
    EXPECT_EQ(countLit(picture, 0, 0, stageWidth - 1, stageHeight - 1), 0);
}

}  // namespace
