/*
 * Builds, changes and applies matrices for the view and transform stack. translate and scale
 * rework columns in place, while ofMultiplyAffine builds a separate product and ofTransformPoint
 * writes four floats to the caller's array.
 */
#include "toolkit/gl/ofMatrix4.h"

namespace {
float& at(ofMatrix4& matrix, int row, int column) { return matrix.m[column * 4 + row]; }
float at(const ofMatrix4& matrix, int row, int column) { return matrix.m[column * 4 + row]; }
}  // namespace

ofMatrix4 ofMatrix4::identity() {
    ofMatrix4 result{};
    for (int i = 0; i < 4; ++i) at(result, i, i) = 1;
    return result;
}

// Maps each pair of bounds to -1 and 1, so the two must differ: with left 0 and right 200, x = 200
// gives 200 * 0.01 - 1 = 1.
ofMatrix4 ofMatrix4::ortho(float left, float right, float bottom, float top, float nearValue, float farValue) {
    ofMatrix4 result = identity();
    at(result, 0, 0) = 2.0f / (right - left);
    at(result, 0, 3) = -(right + left) / (right - left);
    at(result, 1, 1) = 2.0f / (top - bottom);
    at(result, 1, 3) = -(top + bottom) / (top - bottom);
    at(result, 2, 2) = -2.0f / (farValue - nearValue);
    at(result, 2, 3) = -(farValue + nearValue) / (farValue - nearValue);
    return result;
}

void ofMatrix4::translate(float x, float y, float z) {
    // Only the last column changes: after a scale of 2, translating x by 3 adds 6.
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
}

void ofMatrix4::scale(float x, float y, float z) {
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

ofMatrix4 ofMultiplyAffine(const ofMatrix4& a, const ofMatrix4& b) {
    ofMatrix4 product{};
    // The last rows of a and b are never read, so a perspective row would be lost.
    for (int row = 0; row < 3; ++row) {
        const float a0 = at(a, row, 0), a1 = at(a, row, 1), a2 = at(a, row, 2), a3 = at(a, row, 3);
        for (int column = 0; column < 3; ++column)
            at(product, row, column) = a0 * at(b, 0, column) + a1 * at(b, 1, column) + a2 * at(b, 2, column);
        at(product, row, 3) = a0 * at(b, 0, 3) + a1 * at(b, 1, 3) + a2 * at(b, 2, 3) + a3;
    }
    at(product, 3, 3) = 1;
    return product;
}

void ofTransformPoint(const ofMatrix4& matrix, float x, float y, float z, float out[4]) {
    // No division by w happens here.
    for (int row = 0; row < 4; ++row)
        out[row] = at(matrix, row, 0) * x + at(matrix, row, 1) * y + at(matrix, row, 2) * z + at(matrix, row, 3);
}
