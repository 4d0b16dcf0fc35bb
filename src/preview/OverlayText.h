// OverlayText: lines of the preview's overlay, drawn in window pixels over the finished picture.
//
// Characters are drawn from the show's own stroke font, each in a cell of glyphHeight pixels; a character that
// font lacks comes from the stock font, which is built into the program (the shipped font.vec as it was at build
// time), and bytes that neither knows (control bytes, bytes above ASCII) are drawn as "?". Cells are a fixed
// advance apart whatever font draws them, so columns line up. Lines are 1 pixel wide and not blended: the overlay
// stays sharp. Needs a GL context to draw; measuring needs none.
#pragma once

#include <string_view>
#include <vector>

#include "type/VectorFont.h"

// The stock font file's text (generated at build time).
const char* stockFontText();

class OverlayText {
public:
    static constexpr float glyphHeight = 12;  // pixels from a cell's top to its bottom
    static constexpr float lineHeight = 18;   // pixels from one line's top to the next

    OverlayText();

    // Pixels from one character's cell to the next.
    float advance() const { return advancePixels; }
    // How many characters fit in `pixels`.
    int charactersIn(float pixels) const;

    // The font that draws byte `c`: `showFont` when it knows c, else the stock font; nullptr when neither does.
    const VectorFont* fontFor(unsigned char c, const VectorFont* showFont) const;

    // Draws `text` with its first cell's top-left corner at (x, y), window pixels, in the current colour.
    void draw(std::string_view text, float x, float y, const VectorFont* showFont) const;

    // The strokes of `text` as separate line segments (two points each) appended to `segments`, its first cell's
    // top-left corner at (x, y) and its cells `height` pixels high (glyphHeight: as draw draws them), for a caller
    // that draws many texts in one go.
    void appendSegments(std::string_view text, float x, float y, float height, const VectorFont* showFont,
                        std::vector<ofVec3f>& segments) const;

    const VectorFont& stockFont() const { return stock; }

private:
    VectorFont stock;
    float advancePixels;
};
