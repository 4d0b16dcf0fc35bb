// ofMatrix4: the 4 by 4 float matrices of the toolkit's views and transform stack (toolkit-internal).
//
// Column-major, as GL uniforms take them: element (row r, column c) is m[c * 4 + r]. The operations multiply
// on the right, as the fixed-function matrix calls did (translate, then scale, acts on a point by scaling
// first), and do their float arithmetic in the same order and precision as Mesa's matrix stack, so that the
// pictures of this renderer match the fixed-function ones to the pixel. Pure arithmetic: no GL, no failure.
#pragma once

struct ofMatrix4 {
    float m[16];

    static ofMatrix4 identity();
    // The parallel projection of the box [left, right] x [bottom, top] x [-near, -far] onto clip space.
    static ofMatrix4 ortho(float left, float right, float bottom, float top, float nearValue, float farValue);

    void translate(float x, float y, float z);
    void scale(float x, float y, float z);
};

// a * b, for matrices whose last row is (0, 0, 0, 1) (every view and transform of the toolkit).
ofMatrix4 ofMultiplyAffine(const ofMatrix4& a, const ofMatrix4& b);

// The point (x, y, z, 1) through `matrix`: x, y, z, w of the result in `out`.
void ofTransformPoint(const ofMatrix4& matrix, float x, float y, float z, float out[4]);
