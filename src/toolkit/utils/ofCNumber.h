// ofStrtodC, ofStrtofC: strtod and strtof as they read in the "C" locale (a point as the decimal separator),
// whatever locale the process or a library has switched to. Content numbers are read only through these.
//
// Same arguments and results as strtod/strtof: the value, and in *end (when end is not null) the first byte not
// used. Decimal and hexadecimal ("0x1.8p3") numbers, "inf", "infinity" and "nan" in any letter case, as the C
// library reads them on Linux. On Linux they are strtod_l/strtof_l with a "C" locale object
// (cnumber_posix.cpp); on Windows, MinGW's own conversions (cnumber_windows.cpp), which read the same forms
// with the same rounding where the system C runtime's do not (no hexadecimal, no "inf"), in the "C" locale
// that a Windows program starts in and that this program never leaves.
#pragma once

double ofStrtodC(const char* text, char** end);
float ofStrtofC(const char* text, char** end);
