// "C" locale number reading on Windows: MinGW's gdtoa-based conversions rather than the system C runtime's,
// which reads neither hexadecimal numbers nor "inf" and "nan". The program never calls setlocale, so the
// process stays in the "C" locale it starts in.
#include "toolkit/utils/ofCNumber.h"

#include <cstdlib>

double ofStrtodC(const char* text, char** end) { return __mingw_strtod(text, end); }
float ofStrtofC(const char* text, char** end) { return __mingw_strtof(text, end); }
