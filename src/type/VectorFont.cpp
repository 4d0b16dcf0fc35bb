#include "type/VectorFont.h"

#include <algorithm>

#include "toolkit/gl/ofGraphics.h"
#include "toolkit/utils/ofFileBuffer.h"

VectorFont* vectorFont = nullptr;

VectorFont::VectorFont(const std::string& path) {
    ofBuffer file;
    file.load(path);  // a file that cannot be read is empty: no line is read
    load(file, path);
}

VectorFont VectorFont::fromBytes(std::string bytes, const std::string& path) {
    ofBuffer file;
    file.set(std::move(bytes));
    VectorFont font;
    font.load(file, path);
    return font;
}

void VectorFont::draw(const char* text) const { draw(std::string_view(text ? text : "")); }

void VectorFont::draw(std::string_view text) const {
    ofPushMatrix();
    // The transform follows the pen only to glyphs that have strokes, so blank cells cost no matrix work.
    float atX = 0;
    float atY = 0;
    layout(text, [&](const Glyph& g, float penX, float penY) {
        if (g.strokes.empty()) return;
        ofTranslate(penX - atX, penY - atY, 0);
        atX = penX;
        atY = penY;
        for (const Stroke& stroke : g.strokes)
            if (stroke.size() >= 2) ofDrawPolyline(stroke.data(), stroke.size(), false);
    });
    ofPopMatrix();
}

ofVec3f VectorFont::measure(const char* text) const { return measure(std::string_view(text ? text : "")); }

// Each line adds size.y once it starts, tested before every byte while the line's running width is 0: so a
// line that starts with bytes the font lacks adds size.y for each of them, and a break adds spacing.y but no
// size.y until something follows it. The width of a line drops the gap after its last cell.
ofVec3f VectorFont::measure(std::string_view text) const {
    float width = 0;
    float height = 0;
    float lineWidth = 0;
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0) break;
        if (lineWidth == 0) height += size.y;
        if (isLineBreak(c)) {
            width = std::max(width, lineWidth - spacing.x);
            lineWidth = 0;
            height += spacing.y;
        } else if (glyphs[c].known) {
            lineWidth += size.x + spacing.x;
        }
    }
    width = std::max(width, lineWidth - spacing.x);
    return {width, height, 0};
}
