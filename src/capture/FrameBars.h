// FrameBars: the colour of the bars beside (or above and below) the 4:3 picture in the frames the capture tool
// writes. The show draws them in its border's grey, as on a screen; a video for a party or a video site wants
// them black, which --bars gives without touching the show or its picture.
#pragma once

#include <string>

struct BarColour {
    unsigned char r = 0, g = 0, b = 0;
};

// Reads "black" or a hexadecimal "RRGGBB" / "#RRGGBB"; false for anything else.
bool parseBarColour(const std::string& text, BarColour& colour);

// Paints the pixels of a width by height RGB frame (3 bytes a pixel) that lie outside the 4:3 picture (those whose
// centre the letterboxed picture does not cover, as GL fills them) in `colour`.
void paintBars(unsigned char* rgb, int width, int height, BarColour colour);
