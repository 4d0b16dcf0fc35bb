// TextWriting: what part of a text a writing effect shows at a given moment, and the keyword tables of the
// text object's "writer" and "align" attributes. Pure functions, no drawing.
//
// Times are seconds since the text object's own start (e >= 0 while it is active). Keywords are compared
// exactly, letter case included; an unknown keyword leaves the caller's current code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textWriter {
inline constexpr int instant = 0;    // the whole text every frame
inline constexpr int flash = 1;      // shown for the first 0.75 s of every second
inline constexpr int flashFast = 2;  // shown for the first 0.2 s of every 0.25 s
inline constexpr int human = 3;      // typed at 30 characters per second
inline constexpr int computer = 4;   // typed at 80 characters per second
}  // namespace textWriter

// Typing rates, in characters per second before the text's speed factor.
inline constexpr int humanTypingRate = 30;
inline constexpr int computerTypingRate = 80;

// Alignment code: horizontal (0 left, 1 middle, 2 right) + 4 × vertical (0 top, 1 middle, 2 bottom).
inline int horizontalAlignment(int align) { return align & 3; }
inline int verticalAlignment(int align) { return (align >> 2) & 3; }

// The code of writer keyword `keyword` ("instant", "flash", "flashFast", "human", "computer"), or `current`.
int writerCode(const std::string& keyword, int current);
// The code of alignment keyword `keyword` ("topLeft" ... "bottomRight"), or `current`.
int alignmentCode(const std::string& keyword, int current);

// The keywords of the two tables, in table order (for tools that suggest the keyword an author meant).
std::vector<std::string_view> writerKeywords();
std::vector<std::string_view> alignmentKeywords();

// How many "~" bytes open the text; the typing effects count them as typed from the start.
size_t leadingTildeCount(std::string_view text);

// How many leading bytes of `text` writer `writer` shows e seconds after the object's start; 0 means nothing
// is drawn in this frame. Typing shows the first byte after the leading tildes at once and one more byte
// every 1 / (rate × speedMod) seconds; a speed factor of 0, below 0 or not a number never gets past that byte.
size_t visibleByteCount(int writer, std::string_view text, float e, float speedMod);
