#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "map/ScanFloat.h"
#include "support/ScanfReference.h"

namespace {

// Comparing bytes keeps -0 apart from 0, which == would not. NaN is accepted with any bits, since
// its sign and payload may differ between the readers.
bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// The count tells how many leading values were read; only those are compared.
struct Conversion {
    int count;
    float values[6];
};

// What the C library reads from the same bytes: the reference the scanner must agree with.
Conversion libraryReading(const std::string& wholeLine, bool curve) {
    const std::string line = lineForScanfReference(wholeLine);
    Conversion c{0, {}};
    if (curve)
        c.count = std::sscanf(line.c_str(), "bc(%f,%f,%f,%f,%f,%f,0)", &c.values[0], &c.values[1], &c.values[2],
                              &c.values[3], &c.values[4], &c.values[5]);
    else
        c.count = std::sscanf(line.c_str(), "bs(%f,%f,0)", &c.values[0], &c.values[1]);
    if (c.count < 0) c.count = 0;  // end of input before the first number: no numbers either way
    return c;
}

Conversion scannerReading(const std::string& line, bool curve) {
    Conversion c{0, {}};
    c.count = scanFloatList(line, curve ? "bc(" : "bs(", c.values, curve ? 6 : 2);
    return c;
}

// The counts are asserted first, so the loop compares only values that both readers stored. A
// failed ASSERT leaves this helper but not the calling test.
void expectSameReading(const std::string& line, bool curve) {
    Conversion expected = libraryReading(line, curve);
    Conversion actual = scannerReading(line, curve);
    ASSERT_EQ(actual.count, expected.count) << "line: [" << line << "]";
    for (int i = 0; i < expected.count; ++i)
        ASSERT_TRUE(sameFloat(actual.values[i], expected.values[i]))
            << "line: [" << line << "] number " << i << ": " << actual.values[i] << " vs " << expected.values[i];
}

TEST(ScanFloat, AgreesWithTheLibraryOnTrickyNumbers) {
    // No results are written beside these lines: the library supplies them at run time. They
    // gather unfinished exponents, hexadecimal forms, partial words for infinity and NaN, doubled
    // signs, blanks, and values beyond the range of a float.
    const char* lines[] = {
        "bs(0,0,0)",         "bs(1e,2,0)",       "bs(1,2",           "bs( 1, -2.5e1x",  "bs(1 ,2)",
        "bs(inf,nan)",       "bs(infin,2)",      "bs(infinity,2)",   "bs(INF,NaN)",     "bs(0x1p3,2)",
        "bs(0x,2)",          "bs(0x.p1,2)",      "bs(.,2)",          "bs(-,2)",         "bs(1e+,2)",
        "bs(1.5.5,2)",       "bs(nan(1),2)",     "bs(-inf,2)",       "bs(+.5,2)",       "bs(0xg,2)",
        "bs(1e-5e,2)",       "bs(\v1,\f2)",      "bs(00x1,2)",       "bs(1p3,2)",       "bs(0x1e3,2)",
        "bs(0x1.8p,2)",      "bs(1e400,2)",      "bs(1e-50,2)",      "bs(-0,2)",        "bs(.5e-3,7.)",
        "bs(0.1,0.2,0)",     "bs(16777217,2)",   "bs(3.4028235e38,2)", "bs(",           "bs(,2)",
        "bs(\t-\t1,2)",      "bs(+-1,2)",        "bs(--1,2)",        "bs(0X1P-2,2)",    "bs(1E5,2)",
        "bs(infinityx,2)",   "bs(infx,2)",       "bs(na,2)",         "bs(0x1p+,2)",     "bs(1..,2)",
    };
    for (const char* line : lines) expectSameReading(line, false);
    const char* curves[] = {
        "bc(1,1,10,20,3,3,0)", "bc(1,1,10,20,3)", "bc(1,1,10,20,3,", "bc(1,1,10,20,3,3", "bc(1,1,10,20,3 ,3,0)",
    };
    for (const char* line : curves) expectSameReading(line, true);
}

// "nan" is taken alone: what follows it must be the pattern's next character. The C library reads these alike
// only up to glibc 2.40; the reader's numbers are the same on every platform and release.
TEST(ScanFloat, NanIsTakenWithoutAParenthesisedSequence) {
    struct Case {
        const char* line;
        int count;
        float values[2];  // those read
    };
    const Case cases[] = {
        {"bs(nan(1),2)", 1, {NAN}},       {"bs(NAN(,2)", 1, {NAN}},        {"bs(nan(),2)", 1, {NAN}},
        {"bs(-nan(abc_1),2)", 1, {NAN}},  {"bs(1,nan(", 2, {1, NAN}},      {"bs(2,NaN(1)", 2, {2, NAN}},
        {"bs(nan,3,0)", 2, {NAN, 3}},
    };
    for (const Case& c : cases) {
        float values[2] = {0, 0};
        ASSERT_EQ(scanFloatList(c.line, "bs(", values, 2), c.count) << c.line;
        for (int i = 0; i < c.count; ++i) EXPECT_TRUE(sameFloat(values[i], c.values[i])) << c.line << " " << i;
    }
    // The reference cuts such a line where the reader stops.
    EXPECT_EQ(lineForScanfReference("bs(1,NaN(2),3)"), "bs(1,NaN");
    EXPECT_EQ(lineForScanfReference("bs(nan,na(2),3)"), "bs(nan,na(2),3)");
}

// Random lines over the characters that matter to number reading, checked against the library.
TEST(ScanFloat, AgreesWithTheLibraryOnRandomLines) {
    // There is no NUL in the alphabet, because sscanf would stop there while the scanner receives
    // the whole string. Repeated digits and commas make well-formed lists more likely.
    const std::string alphabet = "0123456789+-.,eEpPxXnNaAiIfFtTyY \t\v()0123456789,,..";
    // The fixed seed makes a failing line come up again on the next run with the same standard
    // library.
    std::mt19937 random(20120608);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 16);
    for (int round = 0; round < 200000; ++round) {
        bool curve = round % 4 == 0;
        std::string line = curve ? "bc(" : "bs(";
        for (int n = length(random); n > 0; --n) line += alphabet[pick(random)];
        expectSameReading(line, curve);
        // Stops at the first disagreement, since the helper's ASSERT alone would let the loop run
        // on.
        if (HasFatalFailure()) return;
    }
}

TEST(ScanFloat, ReadsOnlyInsideItsRange) {
    // The bytes after the range continue the number; they must not be read.
    const std::string bytes = "bs(1,23456";
    float values[2] = {0, 0};
    // The range is the six bytes "bs(1,2", so the second number is 2 and not 23456.
    EXPECT_EQ(scanFloatList(std::string_view(bytes.data(), 6), "bs(", values, 2), 2);
    EXPECT_EQ(values[1], 2.0f);
    // The range ends right after a sign or inside "inf": no number.
    EXPECT_EQ(scanFloatList(std::string_view("bs(1,-9", 6), "bs(", values, 2), 1);
    // The ten bytes end in "infin", which is past "inf" but short of "infinity", so only the 1
    // counts.
    EXPECT_EQ(scanFloatList(std::string_view("bs(1,infinity", 10), "bs(", values, 2), 1);
}

TEST(ScanFloat, NulBytesStopANumberLikeTheEndOfTheLine) {
    // The literal is split because "\05" would be read as one octal escape. The length is given
    // because construction from a bare literal would end at the NUL.
    const std::string withNul("bs(1,2\0" "5,0)", 11);
    float values[2] = {0, 0};
    EXPECT_EQ(scanFloatList(withNul, "bs(", values, 2), 2);
    EXPECT_EQ(values[1], 2.0f);
    const std::string nulBeforeComma("bs(1\0,2", 7);
    // After the 1 a comma must follow; the NUL stands in its place, so the 2 is never reached.
    EXPECT_EQ(scanFloatList(nulBeforeComma, "bs(", values, 2), 1);
}

TEST(ScanFloat, PrefixMustMatchExactly) {
    float values[2];
    EXPECT_EQ(scanFloatList("Bs(1,2)", "bs(", values, 2), 0);
    EXPECT_EQ(scanFloatList("bs", "bs(", values, 2), 0);
}

}  // namespace
