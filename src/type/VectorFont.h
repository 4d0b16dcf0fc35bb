// VectorFont: the program's line-segment font. (Minimal for now: the font comes with the vector type.)
#pragma once

#include <string>

#include "toolkit/ofVec.h"

class VectorFont {
public:
    explicit VectorFont(const std::string& path);
    void draw(const char* text) const;
    ofVec3f measure(const char* text) const;
};
