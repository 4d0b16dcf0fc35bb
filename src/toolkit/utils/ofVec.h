// ofVec2f, ofVec3f: small value types for stage positions, sizes and scales (32-bit floats).
#pragma once

struct ofVec2f {
    float x = 0, y = 0;
};

struct ofVec3f {
    float x = 0, y = 0, z = 0;

    ofVec3f operator+(const ofVec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ofVec3f operator-(const ofVec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ofVec3f operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const ofVec3f&) const = default;
};
