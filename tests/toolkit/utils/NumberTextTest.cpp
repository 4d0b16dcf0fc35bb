// The shortest text of a number, against the C++ library's own shortest form where the compiler has one.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "toolkit/utils/ofNumberText.h"

namespace {

// to_chars writes no terminating NUL, so the string ends at the pointer it returns. 64 characters
// are ample for the shortest form of a float or double.
template <typename T>
std::string libraryShortest(T value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

TEST(NumberText, ReadsLikeTheShortestFormOfTheLibrary) {
    const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 100.0f, 0.1f, 1.5f, 0.001f, 0.0001f, 1e-5f, 123456.0f, 1234567.0f,
                            1e7f, 1e10f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 2.8f, 516.7f, 223.58f, 0.7f, 1e20f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float value : floats) EXPECT_EQ(ofShortestText(value), libraryShortest(value)) << value;
    const double doubles[] = {0.0, 0.1, 1.0 / 3, 1e100, 1e-300, 123456789.0, 1e16, 12345678901234567.0, 2.5e-5,
                              5e-324, 1.7976931348623157e308};
    for (double value : doubles) EXPECT_EQ(ofShortestText(value), libraryShortest(value)) << value;
    EXPECT_EQ(ofShortestText(std::nanf("")), "nan");

    // Many values at random over the whole range of bit patterns.
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = static_cast<uint32_t>(random());
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // The library's text for a NaN may carry a sign, so NaN is left out here and checked above
        // against plain "nan".
        if (std::isnan(value)) continue;
        ASSERT_EQ(ofShortestText(value), libraryShortest(value)) << std::hexfloat << value;
        // A factor from 0.5 to just below 1.5 is scaled by a power of two from -100 to 99, which
        // spreads the doubles over many magnitudes without overflow.
        const double wide = std::ldexp(static_cast<double>(random()) / 4294967296.0 + 0.5, static_cast<int>(random() % 200) - 100);
        ASSERT_EQ(ofShortestText(wide), libraryShortest(wide)) << std::hexfloat << wide;
    }
}

TEST(NumberText, ThePointStaysAPointInALocaleWithADecimalComma) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string that previous points to, so the name is
    // copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    // The second locale is tried only if the first is not there. A failed setlocale changes
    // nothing, so skipping needs no restoring.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(ofShortestText(1.5f), "1.5");
    // The exponent has at least two digits, hence e-07.
    EXPECT_EQ(ofShortestText(2.5e-7), "2.5e-07");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
