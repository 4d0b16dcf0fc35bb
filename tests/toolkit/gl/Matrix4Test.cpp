// The toolkit's view and transform matrices.
#include <gtest/gtest.h>

#include "toolkit/gl/ofMatrix4.h"

namespace {

// Where (x, y) lands in clip space under `m`.
void expectMaps(const ofMatrix4& m, float x, float y, float clipX, float clipY) {
    float out[4];
    ofTransformPoint(m, x, y, 0, out);
    EXPECT_FLOAT_EQ(out[0], clipX) << x << ", " << y;
    EXPECT_FLOAT_EQ(out[1], clipY) << x << ", " << y;
    EXPECT_FLOAT_EQ(out[3], 1.0f);
}

TEST(Matrix4, ViewsPutTheTargetsCornersOnTheClipSquare) {
    const ofMatrix4 window = ofMatrix4::ortho(0, 960, 720, 0, -1024, 1024);  // row 0 at the top
    expectMaps(window, 0, 0, -1, 1);
    expectMaps(window, 960, 720, 1, -1);
    const ofMatrix4 buffer = ofMatrix4::ortho(0, 960, 0, 720, -1024, 1024);  // row 0 at the bottom
    expectMaps(buffer, 0, 0, -1, -1);
    expectMaps(buffer, 480, 360, 0, 0);
}

// Calls act on a point in the reverse order of making them, as the transform stack of a drawing expects:
// translate then scale moves the scaled point.
TEST(Matrix4, TransformsComposeInTheOrderOfTheDrawingCalls) {
    ofMatrix4 transform = ofMatrix4::identity();
    transform.translate(100, 50, 0);
    transform.scale(2, 3, 1);
    expectMaps(transform, 1, 1, 102, 53);
    const ofMatrix4 view = ofMatrix4::ortho(0, 200, 0, 100, -1, 1);
    expectMaps(ofMultiplyAffine(view, transform), 0, 0, 0, 0);
    expectMaps(ofMultiplyAffine(view, transform), 50, 0, 1, 0);
}

}  // namespace
