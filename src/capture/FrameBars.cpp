/*
 * Turns a colour option's text into three bytes and overwrites the part of an RGB frame outside
 * the letterboxed picture, in place, leaving the picture's own pixels untouched.
 */
#include "capture/FrameBars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/PostProcessing.h"

namespace {

// The first whole pixel whose centre lies at or past `edge`.
int firstCentreFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// The ranges are half-open, so a bar of no width or height paints nothing; rows are tightly
// packed, without padding.
void fill(unsigned char* rgb, int width, int x0, int x1, int y0, int y1, BarColour colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            unsigned char* pixel = rgb + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
}

}  // namespace

bool parseBarColour(const std::string& text, BarColour& colour) {
    if (text == "black") {
        colour = {};
        return true;
    }
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Checked before strtol, which would also take a sign or a prefix such as "0x12AB"; on false,
    // `colour` keeps its value.
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const long value = std::strtol(hex.c_str(), nullptr, 16);
    // The casts keep the low byte: "FF8000" gives 255, 128, 0.
    colour = {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
              static_cast<unsigned char>(value)};
    return true;
}

void paintBars(unsigned char* rgb, int width, int height, BarColour colour) {
    const OutputRect picture = letterboxRect(width, height);
    // Clamping keeps every write inside the frame, and right never falls below left. A left edge
    // at 106.5 gives 106, whose centre lies exactly on it.
    const int left = std::clamp(firstCentreFrom(picture.x), 0, width);
    const int right = std::clamp(firstCentreFrom(picture.x + picture.w), left, width);
    const int top = std::clamp(firstCentreFrom(picture.y), 0, height);
    const int bottom = std::clamp(firstCentreFrom(picture.y + picture.h), top, height);
    fill(rgb, width, 0, width, 0, top, colour);
    fill(rgb, width, 0, width, bottom, height, colour);
    fill(rgb, width, 0, left, top, bottom, colour);
    fill(rgb, width, right, width, top, bottom, colour);
}
