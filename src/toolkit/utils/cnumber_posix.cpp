// "C" locale number reading on Linux: strtod_l and strtof_l with one "C" locale object for the process.
#include "toolkit/utils/ofCNumber.h"

#include <cstdlib>
#include <locale.h>

namespace {
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
}  // namespace

double ofStrtodC(const char* text, char** end) { return strtod_l(text, end, cLocale()); }
float ofStrtofC(const char* text, char** end) { return strtof_l(text, end, cLocale()); }
