// VectorFont: the program's line-segment font, read once from a font file and then only drawn and measured.
//
// Every character is a few open polylines (strokes) inside a cell of size.x by size.y font units, with x to
// the right and y downward from the cell's top-left corner. The font is monospaced: each character it knows
// moves the pen right by advance() = size.x + spacing.x; LF and "|" start a new line linePitch() lower.
// Use: construct from the file's path; draw(text) with the caller's transform, colour and line width;
// measure(text) for the extent that draw covers. A character the font does not know is skipped (no gap).
// Failure: a bad line of the file is skipped with the warning "Error in font file '<path>', line <n>"; a
// missing, unreadable or empty file gives a font that knows only the blank space and "~", so text draws as
// nothing. Nothing here throws.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/utils/ofVec.h"

class ofBuffer;

class VectorFont {
public:
    // One open polyline, in font units (y down from the cell's top); z is always 0.
    using Stroke = std::vector<ofVec3f>;

    struct Glyph {
        bool known = false;            // the character has a table entry, even with no strokes
        std::vector<Stroke> strokes;   // in the order the file gives them
    };

    // Loads the font file at `path` (used as given). The path is also the name that warnings carry.
    explicit VectorFont(const std::string& path);
    // Reads `bytes` as if they were the content of the font file named `path`. For tests and fuzzing.
    static VectorFont fromBytes(std::string bytes, const std::string& path);

    // Draws `text` (up to its terminating zero) at the current transform; the transform is unchanged after.
    // Allocates nothing: one table look-up per byte, strokes drawn from the stored points.
    void draw(const char* text) const;
    // The same for the bytes of `text`, stopping early at a zero byte.
    void draw(std::string_view text) const;

    // (width, height, 0) in font units of `text` as draw lays it out. See measure's comment in the source for
    // the exact height rule.
    ofVec3f measure(const char* text) const;
    ofVec3f measure(std::string_view text) const;

    // Walks `text` as draw does, calling visit(glyph, penX, penY) for every byte the font knows, with the pen's
    // offset in font units from where the text starts. Line breaks move the pen and are not visited.
    template <typename Visit>
    void layout(std::string_view text, Visit&& visit) const;

    // The entry for byte `c`, or nullptr when the font does not know it.
    const Glyph* glyph(unsigned char c) const { return glyphs[c].known ? &glyphs[c] : nullptr; }

    const ofVec3f& getSize() const { return size; }
    const ofVec3f& getSpacing() const { return spacing; }
    float advance() const { return size.x + spacing.x; }
    float linePitch() const { return size.y + spacing.y; }

    static bool isLineBreak(unsigned char c) { return c == '\n' || c == '|'; }

private:
    VectorFont() = default;
    void load(ofBuffer& file, const std::string& path);
    // Interprets one line of the file; false when loading must end at this line.
    bool interpretLine(std::string_view line, int lineNumber, const std::string& path);
    void addStroke(unsigned char key, std::string_view values);
    void ensureBlank(unsigned char c) { glyphs[c].known = true; }

    std::array<Glyph, 256> glyphs;
    ofVec3f size{10, 10, 0};
    ofVec3f spacing{10, 10, 0};
};

// The program's one font: points into the show on screen (null before a show is loaded). The show owns it.
extern VectorFont* vectorFont;

template <typename Visit>
void VectorFont::layout(std::string_view text, Visit&& visit) const {
    const float step = advance();
    const float pitch = linePitch();
    float penX = 0;
    float penY = 0;
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0) break;
        if (isLineBreak(c)) {
            penX = 0;
            penY += pitch;
            continue;
        }
        const Glyph& g = glyphs[c];
        if (!g.known) continue;
        visit(g, penX, penY);
        penX += step;
    }
}
