// Lines as triangles: the corners each kind of line gives, their width on screen and their texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolkit/gl/ofWideLines.h"

namespace {

// A 100 by 50 pixel viewport under a view of the same units: x, y to clip space as the window view does.
ofMatrix4 pixelView() { return ofMatrix4::ortho(0, 100, 0, 50, -1, 1); }

struct Expanded {
    int corners = 0;
    std::vector<float> positions, texCoords;
};

Expanded expand(GLenum mode, const std::vector<float>& points, const std::vector<float>& tex, float width) {
    ofWideLineInput lines;
    lines.mode = mode;
    lines.positions = points.data();
    lines.positionSize = 2;
    lines.texCoords = tex.empty() ? nullptr : tex.data();
    lines.count = static_cast<int>(points.size() / 2);
    Expanded out;
    out.corners = ofExpandWideLines(lines, pixelView(), 100, 50, width, out.positions, out.texCoords);
    return out;
}

// Corner i back in pixels of the viewport.
float pixelX(const Expanded& e, int i) { return (e.positions[4 * i] / e.positions[4 * i + 3] + 1) * 50; }
float pixelY(const Expanded& e, int i) { return (e.positions[4 * i + 1] / e.positions[4 * i + 3] + 1) * 25; }

TEST(WideLines, EachKindOfLineGivesOneRectangleASegment) {
    const std::vector<float> square = {10, 10, 30, 10, 30, 30, 10, 30};
    struct Case {
        GLenum mode;
        int segments;
    };
    for (const Case c : {Case{GL_LINES, 2}, Case{GL_LINE_STRIP, 3}, Case{GL_LINE_LOOP, 4}})
        EXPECT_EQ(expand(c.mode, square, {}, 2).corners, 6 * c.segments) << c.mode;
    // A segment of no length draws nothing, as a GL line of no length does; nor does a width of 0 or one point.
    EXPECT_EQ(expand(GL_LINE_STRIP, {5, 5, 5, 5, 20, 5}, {}, 2).corners, 6);
    EXPECT_EQ(expand(GL_LINE_STRIP, square, {}, 0).corners, 0);
    EXPECT_EQ(expand(GL_LINE_STRIP, {5, 5}, {}, 2).corners, 0);
}

TEST(WideLines, TheRectangleIsTheWidthAcrossOnScreenAndEndsAtTheSegmentsEnds) {
    // A diagonal segment: every corner lies half the width from the line through it, at one of its ends.
    const Expanded e = expand(GL_LINE_STRIP, {10, 10, 40, 30}, {}, 3);
    ASSERT_EQ(e.corners, 6);
    const float dx = 30, dy = 20, length = std::hypot(dx, dy);
    for (int i = 0; i < 6; ++i) {
        const float x = pixelX(e, i) - 10, y = pixelY(e, i) - 10;
        EXPECT_NEAR(std::fabs(x * dy - y * dx) / length, 1.5f, 1e-3) << "corner " << i;
        const float along = (x * dx + y * dy) / length;
        EXPECT_TRUE(std::fabs(along) < 1e-3 || std::fabs(along - length) < 1e-3) << "corner " << i;
    }
}

TEST(WideLines, CornersCarryTheTextureCoordinateOfTheirEnd) {
    // The distance along a dashed arc reaches the fragments as it would along a line.
    const Expanded e = expand(GL_LINE_STRIP, {10, 10, 20, 10, 20, 20}, {0, 0, 10, 0, 20, 0}, 2);
    ASSERT_EQ(e.corners, 12);
    ASSERT_EQ(e.texCoords.size(), 24u);
    for (int i = 0; i < 12; ++i) {
        const float x = pixelX(e, i), y = pixelY(e, i);
        const bool firstEnd = i < 6 ? std::fabs(x - 10) < 1e-3 : std::fabs(y - 10) < 1e-3;
        const float expected = i < 6 ? (firstEnd ? 0 : 10) : (firstEnd ? 10 : 20);
        EXPECT_FLOAT_EQ(e.texCoords[2 * i], expected) << "corner " << i;
    }
}

}  // namespace
