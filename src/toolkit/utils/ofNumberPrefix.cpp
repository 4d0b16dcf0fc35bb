// Reading numbers from the start of a text, the way every content format of the program does.
#include "toolkit/utils/ofNumberPrefix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "toolkit/utils/ofCNumber.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the "C" locale, whatever locale a library may have switched the process to.
double parseInCLocale(const std::string& number) { return ofStrtodC(number.c_str(), nullptr); }
}  // namespace

bool ofParseDoublePrefix(const char* text, double& value) {
    const char* end = nullptr;
    return ofParseDoublePrefix(text, value, end);
}

bool ofParseIntPrefix(const char* text, int& value) {
    const char* end = nullptr;
    return ofParseIntPrefix(text, value, end);
}

// Finds the number's extent by hand, then converts just that span; value and end are written only
// on success.
bool ofParseDoublePrefix(const char* text, double& value, const char*& end) {
    if (!text) return false;
    const char* p = text;
    while (isBlank(*p)) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers while "." and
    // "-" are not.
    int mantissaDigits = 0;
    while (isDigit(*p)) ++p, ++mantissaDigits;
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) ++p, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        // An exponent counts only with a digit in it: "2em" gives 2 and end stays at the "e".
        if (isDigit(*exponent)) {
            while (isDigit(*exponent)) ++exponent;
            p = exponent;
        }
    }
    // The copy stops strtod from reading further than the scan did: "0x10" gives 0 with end at the
    // "x".
    value = parseInCLocale(std::string(start, p));
    end = p;
    return true;
}

bool ofParseIntPrefix(const char* text, int& value, const char*& end) {
    if (!text) return false;
    const char* p = text;
    while (isBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!isDigit(*p)) return false;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        // Growth stops once the value is past INT_MAX + 1, so magnitude cannot overflow, yet the
        // loop still consumes the remaining digits and end lands after them.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (*p - '0');
    }
    long long signedValue = negative ? -magnitude : magnitude;
    // "3000000000" becomes 2147483647, while "-2147483648" passes unchanged.
    if (signedValue > INT_MAX) signedValue = INT_MAX;
    if (signedValue < INT_MIN) signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    end = p;
    return true;
}
