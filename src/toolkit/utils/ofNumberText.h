// ofNumberText: a number as the shortest text that reads back as the same number.
//
// The fewest significant digits that read back exactly (as a 32-bit float or as a double), written in fixed
// notation ("0.001", "120") or scientific notation ("1e+20", "1.5e-07"), whichever is shorter, fixed on a tie; "-"
// before negative numbers, "inf" and "nan" for those values. This is the form of std::to_chars without a format,
// built from snprintf and the C-locale reader, so every compiler and C library here gives the same text. The
// decimal separator is always a point, whatever the locale. No failure.
#pragma once

#include <string>

std::string ofShortestText(float value);
std::string ofShortestText(double value);
