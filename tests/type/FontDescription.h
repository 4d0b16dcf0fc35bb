// Text pictures of a loaded font, so that a test can state a whole glyph table in one readable string.
#pragma once

#include <sstream>
#include <string>

#include "type/VectorFont.h"

// Lets test failures show vectors as (x, y, z).
inline void PrintTo(const ofVec3f& v, std::ostream* out) { *out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

// "x,y x,y" for one stroke.
inline std::string describeStroke(const VectorFont::Stroke& stroke) {
    std::ostringstream out;
    for (size_t i = 0; i < stroke.size(); ++i) out << (i ? " " : "") << stroke[i].x << ',' << stroke[i].y;
    return out.str();
}

// Every known glyph but the always-present space and "~" blanks, in byte order, as key[stroke][stroke]...;
// a key that is not printable shows as <hex>. A non-blank space or "~" is listed too.
inline std::string describeGlyphs(const VectorFont& font) {
    std::ostringstream out;
    for (int c = 0; c < 256; ++c) {
        const VectorFont::Glyph* g = font.glyph(static_cast<unsigned char>(c));
        if (!g || ((c == ' ' || c == '~') && g->strokes.empty())) continue;
        if (c > 32 && c < 127) out << static_cast<char>(c);
        else out << '<' << std::hex << c << std::dec << '>';
        for (const auto& stroke : g->strokes) out << '[' << describeStroke(stroke) << ']';
    }
    return out.str();
}
