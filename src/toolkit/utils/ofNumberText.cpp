#include "toolkit/utils/ofNumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/utils/ofCNumber.h"

namespace {

// The significant digits and the decimal exponent of |value| rounded to `precision` digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal roundedDecimal(double magnitude, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    Decimal result;
    const char* p = text;
    // The separator between the first digit and the rest is the locale's; only digits are kept.
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') result.digits += *p;
    }
    if (*p == 'e') result.exponent = std::atoi(p + 1);
    return result;
}

std::string scientific(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// Fixed notation of `magnitude`, whose shortest digits are `d`. A whole number is written with all its digits, exact
// (as printf's %f writes it), the others with the shortest digits.
std::string fixed(const Decimal& d, double magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        return whole;
    }
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." + d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

// `readsBack(text)` tells whether the text reads as the value; `maxDigits` always does.
template <typename ReadsBack>
std::string shortest(double value, int maxDigits, ReadsBack readsBack) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Decimal d;
    for (int precision = 1; precision <= maxDigits; ++precision) {
        d = roundedDecimal(std::fabs(value), precision);
        if (readsBack(scientific(d))) break;
    }
    // Trailing zeros of the digits add nothing (a value that reads back with fewer digits stopped earlier).
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const std::string inFixed = fixed(d, std::fabs(value)), inScientific = scientific(d);
    return sign + (inScientific.size() < inFixed.size() ? inScientific : inFixed);
}

}  // namespace

std::string ofShortestText(float value) {
    const float magnitude = std::fabs(value);
    return shortest(value, 9, [&](const std::string& text) { return ofStrtofC(text.c_str(), nullptr) == magnitude; });
}

std::string ofShortestText(double value) {
    const double magnitude = std::fabs(value);
    return shortest(value, 17, [&](const std::string& text) { return ofStrtodC(text.c_str(), nullptr) == magnitude; });
}
