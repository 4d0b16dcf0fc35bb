/*
 * Turns line vertices into triangles in clip space whose width is given in pixels. Each end is
 * transformed, the segment's direction is measured on screen, and both ends are pushed half the
 * width to either side. Every segment stands alone as two triangles, with no joins or caps between
 * neighbours.
 */
#include "toolkit/gl/ofWideLines.h"

#include <cmath>

namespace {

struct Corner {
    float clip[4];
    float tex[2];
};

// The stride is in bytes, and 0 means tightly packed: with size 3, element 2 starts at byte 24.
const float* element(const float* base, int index, int stride, int size) {
    const int bytes = stride ? stride : size * static_cast<int>(sizeof(float));
    return reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(base) + static_cast<long>(index) * bytes);
}

Corner corner(const ofWideLineInput& lines, const ofMatrix4& transform, int index) {
    Corner c{};
    const float* p = element(lines.positions, index, lines.positionStride, lines.positionSize);
    const float z = lines.positionSize >= 3 ? p[2] : 0.0f;
    ofTransformPoint(transform, p[0], p[1], z, c.clip);
    if (lines.texCoords) {
        const float* t = element(lines.texCoords, index, lines.texCoordStride, 2);
        c.tex[0] = t[0];
        c.tex[1] = t[1];
    }
    return c;
}

void append(std::vector<float>& positions, std::vector<float>& texCoords, bool withTex, const Corner& c,
            float dx, float dy) {
    // The offset is in normalised device units: scaled by w, it stays that after the division by w.
    positions.insert(positions.end(), {c.clip[0] + dx * c.clip[3], c.clip[1] + dy * c.clip[3], c.clip[2], c.clip[3]});
    if (withTex) texCoords.insert(texCoords.end(), {c.tex[0], c.tex[1]});
}

void segment(const Corner& a, const Corner& b, float viewportWidth, float viewportHeight, float halfWidth,
             bool withTex, std::vector<float>& positions, std::vector<float>& texCoords) {
    // A w of 0 has no screen position to divide out, so the segment is dropped.
    if (a.clip[3] == 0 || b.clip[3] == 0) return;
    // Screen pixels from a to b.
    const float ax = a.clip[0] / a.clip[3] * 0.5f * viewportWidth, ay = a.clip[1] / a.clip[3] * 0.5f * viewportHeight;
    const float bx = b.clip[0] / b.clip[3] * 0.5f * viewportWidth, by = b.clip[1] / b.clip[3] * 0.5f * viewportHeight;
    const float length = std::hypot(bx - ax, by - ay);
    // Written as a negation so that a NaN length is dropped along with a zero one.
    if (!(length > 0)) return;
    // Half the width across the segment, back in normalised device units.
    const float dx = -(by - ay) / length * halfWidth * 2.0f / viewportWidth;
    // (-y, x) is the direction turned by a quarter. For a horizontal segment in a viewport 100
    // pixels high, a half width of 2 gives dy = 2 * 2 / 100 = 0.04, which is 2 pixels since device
    // units span 2 over the height.
    const float dy = (bx - ax) / length * halfWidth * 2.0f / viewportHeight;
    // The two triangles share the diagonal from b's plus side to a's minus side and are wound the
    // same way.
    append(positions, texCoords, withTex, a, dx, dy);
    append(positions, texCoords, withTex, b, dx, dy);
    append(positions, texCoords, withTex, a, -dx, -dy);
    append(positions, texCoords, withTex, b, dx, dy);
    append(positions, texCoords, withTex, b, -dx, -dy);
    append(positions, texCoords, withTex, a, -dx, -dy);
}

}  // namespace

int ofExpandWideLines(const ofWideLineInput& lines, const ofMatrix4& transform, float viewportWidth,
                      float viewportHeight, float widthPixels, std::vector<float>& positions,
                      std::vector<float>& texCoords) {
    positions.clear();
    texCoords.clear();
    // The negated comparisons also turn away NaN sizes and widths; the outputs are already empty
    // by then.
    if (lines.positions == nullptr || lines.count < 2 || !(viewportWidth > 0) || !(viewportHeight > 0) ||
        !(widthPixels > 0))
        return 0;
    const bool withTex = lines.texCoords != nullptr;
    const float halfWidth = 0.5f * widthPixels;
    auto piece = [&](int i, int j) {
        segment(corner(lines, transform, i), corner(lines, transform, j), viewportWidth, viewportHeight, halfWidth,
                withTex, positions, texCoords);
    };
    if (lines.mode == GL_LINES) {
        // An odd last vertex has no partner and is ignored: 5 vertices give 0-1 and 2-3.
        for (int i = 0; i + 1 < lines.count; i += 2) piece(i, i + 1);
    } else {
        // Any mode other than GL_LINES runs as a strip: 4 vertices give 3 segments, and a loop
        // adds 3-0.
        for (int i = 0; i + 1 < lines.count; ++i) piece(i, i + 1);
        if (lines.mode == GL_LINE_LOOP) piece(lines.count - 1, 0);
    }
    // Counts vertices of four floats, six per segment kept: a strip of 3 distinct points on screen
    // gives 12.
    return static_cast<int>(positions.size() / 4);
}
