// Image and ScalingImage drawn through the offscreen window: placement at the marker, colour, scale.
#include "map/Image.h"
#include "map/MapRenderSupport.h"
#include "map/ScalingImage.h"

namespace {

const Rgb green{0, 200, 0};

// square.vec is the outline of (0, 0)..(10, -10) in stage orientation: from the placement point to the right
// and upward.
const char* kImages = R"(<image name="square" filename="@square.vec"/>)";
const char* kMarkers = R"(<marker name="Harbour" posX="200" posY="300"/>)";

TEST_F(MapRender, ImageIsDrawnAtItsMarkerInGreen) {
    InstalledMarkers markers(kMarkers);
    installImages(kImages);
    Image image;
    ASSERT_TRUE(loadObject(image, R"(<object type="image" image="square" baseMarker="Harbour"/>)"));
    TexturePixels picture = drawFrame([&] { image.draw(0); });

    // The outline's corners at the marker and 10 to the right and up; nothing inside, nothing elsewhere.
    EXPECT_GT(countPixels(picture, 199, 299, 201, 301, &green), 0);
    EXPECT_GT(countPixels(picture, 209, 289, 211, 291, &green), 0);
    EXPECT_GT(countPixels(picture, 203, 298, 207, 301, &green), 0);  // bottom edge
    EXPECT_EQ(countLit(picture, 203, 293, 207, 297), 0);             // inside
    int all = countLit(picture, 0, 0, stageWidth - 1, stageHeight - 1);
    EXPECT_EQ(countLit(picture, 197, 287, 213, 303), all);
    // Every lit pixel is green; a corner pixel that two edges both cover adds up to full green (additive light).
    for (int y = 280; y <= 310; ++y)
        for (int x = 190; x <= 220; ++x) {
            Rgb c = colourAt(picture, x, y);
            if (c == Rgb{0, 0, 0} || c == green || c == Rgb{0, 255, 0}) continue;
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << c;
        }
}

TEST_F(MapRender, ImageScaleAndOffsetAndAMisspeltMarker) {
    InstalledMarkers markers(kMarkers);
    installImages(R"(<image name="square" filename="@square.vec" posX="2" scaleX="1" scaleY="1"/>)");
    Image image;
    // Misspelt marker: the stage origin plus the offset; the library position is scaled with the drawing.
    ASSERT_TRUE(loadObject(image, R"(<object type="image" image="square" baseMarker="harbour" posX="100"
        posY="100" scaleX="3" scaleY="3"/>)"));
    TexturePixels picture = drawFrame([&] { image.draw(0); });
    // Corners at (100 + 3 * 2, 100) and (100 + 3 * 12, 100 - 30).
    EXPECT_GT(countLit(picture, 105, 99, 107, 101), 0);
    EXPECT_GT(countLit(picture, 135, 69, 137, 71), 0);
    EXPECT_EQ(countLit(picture, 0, 0, 103, stageHeight - 1), 0);
    EXPECT_EQ(countLit(picture, 190, 280, 230, 310), 0);  // nothing at the real marker
}

TEST_F(MapRender, UnknownImageDrawsNothing) {
    InstalledMarkers markers(kMarkers);
    installImages(kImages);
    Image image;
    ASSERT_TRUE(loadObject(image, R"(<object type="image" image="Square" baseMarker="Harbour"/>)"));
    TexturePixels picture = drawFrame([&] { image.draw(0); });
    EXPECT_EQ(countLit(picture, 0, 0, stageWidth - 1, stageHeight - 1), 0);
}

TEST_F(MapRender, ScalingImageGrowsWithTheEase) {
    InstalledMarkers markers(kMarkers);
    installImages(kImages);
    ScalingImage image;
    ASSERT_TRUE(loadObject(image, R"(<object type="scalingImage" image="square" baseMarker="Harbour" startTime="1"
        startScaleX="0" startScaleY="0" endScaleX="4" endScaleY="4" scaleTime="2"/>)"));
    struct Case {
        float t;
        int side;  // drawn side of the square in pixels: 10 times the eased scale
    };
    for (const Case& c : {Case{2, 10}, Case{3, 40}, Case{9, 40}}) {
        SCOPED_TRACE(c.t);
        TexturePixels picture = drawFrame([&] { image.draw(c.t); });
        EXPECT_GT(countPixels(picture, 200 + c.side - 1, 300 - c.side - 1, 200 + c.side + 1, 300 - c.side + 1, &green), 0);
        EXPECT_EQ(countLit(picture, 200 + c.side + 3, 0, stageWidth - 1, stageHeight - 1), 0);
        EXPECT_EQ(countLit(picture, 0, 0, stageWidth - 1, 300 - c.side - 3), 0);
    }
    TexturePixels before = drawFrame([&] { image.draw(0.5f); });
    EXPECT_EQ(countLit(before, 0, 0, stageWidth - 1, stageHeight - 1), 0);
}

}  // namespace
