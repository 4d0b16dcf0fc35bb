// Number reading of the vector image files: the rules of the C library's scanf "%f", applied to a byte range.
//
// Lines of content may hold any bytes, NUL included, and are not terminated; these functions read only inside
// the range they are given and treat its end as the end of input. The results are exactly what glibc's
// sscanf gives for the same bytes up to the first NUL (a NUL stops a number just as the end does), with one
// rule of our own where glibc releases differ: "nan" is taken alone, as glibc read it up to 2.40; 2.41 also
// takes a parenthesised sequence after it ("nan(1)"). The same bytes give the same numbers on every platform.
#pragma once

#include <cstddef>
#include <string_view>

// One "%f" conversion starting at `pos`: skips white space, then takes the longest run that scanf would take
// (sign, "nan", "inf"/"infinity", hexadecimal, digits, one point, exponent) and converts it as strtof does in
// the "C" locale. On success stores the value, moves `pos` past the consumed bytes and returns true. On failure
// returns false; `pos` is then unspecified.
bool scanFloat(std::string_view text, size_t& pos, float& value);

// The pattern "<prefix>%f,%f,...,%f" with up to `count` numbers: the prefix and each comma must match exactly.
// Returns how many numbers were read before the first mismatch, as scanf's count of conversions would be.
// Whatever follows the last number is not looked at.
int scanFloatList(std::string_view text, std::string_view prefix, float* values, int count);
