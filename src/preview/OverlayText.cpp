#include "preview/OverlayText.h"

#include "toolkit/gl/ofGraphics.h"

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

void OverlayText::draw(std::string_view text, float x, float y, const VectorFont* showFont) const {
    float penX = x;
    for (char byte : text) {
        unsigned char c = static_cast<unsigned char>(byte);
        const VectorFont* font = fontFor(c, showFont);
        if (!font) {
            c = '?';
            font = fontFor(c, showFont);
        }
        const VectorFont::Glyph* glyph = font ? font->glyph(c) : nullptr;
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
