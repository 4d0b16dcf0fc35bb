#include "preview/OverlayText.h"

#include "toolkit/gl/ofGraphics.h"

namespace {
// The glyph that draws byte `c` and its font: "?" for a byte that no font knows; null when not even that.
const VectorFont::Glyph* glyphFor(const OverlayText& text, unsigned char c, const VectorFont* showFont,
                                  const VectorFont*& font) {
    font = text.fontFor(c, showFont);
    if (!font) {
        c = '?';
        font = text.fontFor(c, showFont);
    }
    return font ? font->glyph(c) : nullptr;
}
}  // namespace

OverlayText::OverlayText() : stock(VectorFont::fromBytes(stockFontText(), "built-in stock font")) {
    // The stock font's proportions set the grid: its advance at glyphHeight.
    advancePixels = stock.advance() * glyphHeight / stock.getSize().y;
}

int OverlayText::charactersIn(float pixels) const {
    return pixels > 0 ? static_cast<int>(pixels / advancePixels) : 0;
}

const VectorFont* OverlayText::fontFor(unsigned char c, const VectorFont* showFont) const {
    if (showFont && showFont->glyph(c)) return showFont;
    if (stock.glyph(c)) return &stock;
    return nullptr;
}

void OverlayText::appendSegments(std::string_view text, float x, float y, float height, const VectorFont* showFont,
                                 std::vector<ofVec3f>& segments) const {
    const float cell = advancePixels * height / glyphHeight;
    float penX = x;
    for (char byte : text) {
        const VectorFont* font = nullptr;
        const VectorFont::Glyph* glyph = glyphFor(*this, static_cast<unsigned char>(byte), showFont, font);
        if (glyph && font->getSize().y > 0) {
            const float scale = height / font->getSize().y;
            for (const VectorFont::Stroke& stroke : glyph->strokes) {
                for (size_t i = 1; i < stroke.size(); ++i) {
                    segments.push_back({penX + 0.5f + stroke[i - 1].x * scale, y + 0.5f + stroke[i - 1].y * scale, 0});
                    segments.push_back({penX + 0.5f + stroke[i].x * scale, y + 0.5f + stroke[i].y * scale, 0});
                }
            }
        }
        penX += cell;
    }
}

void OverlayText::draw(std::string_view text, float x, float y, const VectorFont* showFont) const {
    float penX = x;
    for (char byte : text) {
        const VectorFont* font = nullptr;
        const VectorFont::Glyph* glyph = glyphFor(*this, static_cast<unsigned char>(byte), showFont, font);
        if (glyph && !glyph->strokes.empty() && font->getSize().y > 0) {
            const float scale = glyphHeight / font->getSize().y;
            ofPushMatrix();
            // Half a pixel in: one-pixel lines on whole coordinates would straddle two rows.
            ofTranslate(penX + 0.5f, y + 0.5f);
            ofScale(scale, scale, 1);
            // Strokes straight from the glyph: "|" is a character here, not the line break of a text object.
            for (const VectorFont::Stroke& stroke : glyph->strokes) ofDrawPolyline(stroke.data(), stroke.size(), false);
            ofPopMatrix();
        }
        penX += advancePixels;
    }
}
