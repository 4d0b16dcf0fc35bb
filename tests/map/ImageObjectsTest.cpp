/*
 * Checks how Image and ScalingImage read their attributes from an object tag, and the easing that
 * takes a scale from start to end. The reading tests pass a document to loadObject and look at the
 * public fields, covering given, absent and unreadable values. The easing tests call easedScale
 * directly with an elapsed time, so they need neither a document nor a clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/Image.h"
#include "map/MapTestSupport.h"
#include "map/ScalingImage.h"

namespace {

TEST(Image, DefaultsWhenOnlyTheTypeIsGiven) {
    Image image;
    ASSERT_TRUE(loadObject(image, R"(<object type="image"/>)"));
    EXPECT_EQ(image.baseMarker, "not set");
    EXPECT_EQ(image.offset, (ofVec3f{}));
    EXPECT_EQ(image.scale.x, 1.0f);
    EXPECT_EQ(image.scale.y, 1.0f);
    EXPECT_EQ(image.colour, 1);
    EXPECT_EQ(image.image, "not set");
}

TEST(Image, ReadsItsAttributes) {
    Image image;
    // The 1 selects the second object tag, counting from 0; the bare tag before it shows that the
    // attributes come from the chosen one.
    ASSERT_TRUE(loadObject(image, R"(<object type="image"/><object type="image" baseMarker="Tampere" posX="3.5"
        posY="-2" scaleX="0.25" scaleY="4" colour="yellow" image="world"/>)", 1));
    EXPECT_EQ(image.baseMarker, "Tampere");
    EXPECT_EQ(image.offset, (ofVec3f{3.5f, -2, 0}));
    EXPECT_EQ(image.scale.x, 0.25f);
    EXPECT_EQ(image.scale.y, 4.0f);
    EXPECT_EQ(image.colour, 4);
    EXPECT_EQ(image.image, "world");
}

// Unreadable numbers fall back to the same values as absent ones, but a colour does not: absent
// gives 1, an unknown name gives 0.
TEST(Image, UnreadableNumbersAndColoursFallBackAsTheirReadersSay) {
    Image image;
    ASSERT_TRUE(loadObject(image, R"(<object type="image" posX="left" scaleX="x2" colour="Green"/>)"));
    EXPECT_EQ(image.offset.x, 0.0f);
    EXPECT_EQ(image.scale.x, 1.0f);
    EXPECT_EQ(image.colour, 0);  // a name in another letter case reads as red
}

TEST(ScalingImage, ReadsItsAttributes) {
    ScalingImage image;
    ASSERT_TRUE(loadObject(image, R"(<object type="scalingImage" baseMarker="M" posX="1" posY="2" startScaleX="0"
        startScaleY="0.5" endScaleX="2" endScaleY="3" scaleTime="2" image="logo"/>)"));
    EXPECT_EQ(image.baseMarker, "M");
    EXPECT_EQ(image.offset, (ofVec3f{1, 2, 0}));
    EXPECT_EQ(image.startScale.x, 0.0f);
    EXPECT_EQ(image.startScale.y, 0.5f);
    EXPECT_EQ(image.endScale.x, 2.0f);
    EXPECT_EQ(image.endScale.y, 3.0f);
    EXPECT_EQ(image.scaleTime, 2.0f);
    EXPECT_EQ(image.colour, 1);
    EXPECT_EQ(image.image, "logo");

    ScalingImage plain;
    ASSERT_TRUE(loadObject(plain, R"(<object type="scalingImage"/>)"));
    EXPECT_EQ(plain.scaleTime, 1.0f);
    EXPECT_EQ(plain.endScale.y, 1.0f);
}

TEST(ScalingImage, QuadraticEaseFromStartToEndScale) {
    struct Case {
        const char* what;
        float elapsed, scaleTime;
        float expected;  // scale from 0 to 2
    };
    // The fraction of time is squared: 1 s of 2 is 0.5, squared 0.25, and a quarter of the way
    // from 0 to 2 is 0.5. Scale time 0 at elapsed 0 would divide zero by zero, so it must give the
    // end scale directly. With 1e-30 the fraction is 1e30, whose square overflows a float, yet the
    // result must still be 2.
    const Case cases[] = {
        {"start of the window", 0, 2, 0},
        {"after 1 s of 2: a quarter of the way", 1, 2, 0.5f},
        {"after 2 s: the end scale", 2, 2, 2},
        {"later: stays at the end scale", 7, 2, 2},
        {"scale time 0: instant change", 0, 0, 2},
        {"negative scale time: instant change", 0.5f, -1, 2},
        {"NaN scale time: instant change", 0.5f, NAN, 2},
        {"tiny scale time", 1, 1e-30f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ofVec2f s = easedScale({0, 0}, {2, 2}, c.elapsed, c.scaleTime);
        EXPECT_FLOAT_EQ(s.x, c.expected);
        EXPECT_FLOAT_EQ(s.y, c.expected);
    }
}

TEST(ScalingImage, EaseMovesEachAxisOnItsOwn) {
    // A quarter of the way on both axes: x rises by 0.25 * 2 to 1.5 while y falls by 0.25 * 4 to
    // 3.
    ofVec2f s = easedScale({1, 4}, {3, 0}, 1, 2);
    EXPECT_FLOAT_EQ(s.x, 1.5f);
    EXPECT_FLOAT_EQ(s.y, 3.0f);
}

}  // namespace
