#include "check/ScriptClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ScriptClock, ShowsWholeMillisecondsDividedAsFloats) {
    EXPECT_EQ(scriptClockTime(0), 0.0f);
    EXPECT_EQ(scriptClockTime(3700), 3.7f);
    EXPECT_EQ(scriptClockTime(12500), 12.5f);
}

TEST(ScriptClock, FirstValueFromAMomentIsTheEarliestAtOrAfterIt) {
    EXPECT_EQ(firstScriptClockTimeFrom(0), 0.0f);
    EXPECT_EQ(firstScriptClockTimeFrom(-5), 0.0f);
    EXPECT_EQ(firstScriptClockTimeFrom(4.0f), 4.0f);
    EXPECT_EQ(firstScriptClockTimeFrom(4.0005f), 4.001f);
    // 2.3 + 1.4 in floats ends just below 3.7; the clock goes from 3.699 straight to 3.7.
    const float end = 2.3f + 1.4f;
    ASSERT_LT(end, 3.7f);
    EXPECT_EQ(firstScriptClockTimeFrom(end), 3.7f);
    EXPECT_TRUE(std::isinf(firstScriptClockTimeFrom(3e6f)));
}

// Over a spread of moments, the result is a clock value at or after the moment, and the value a millisecond
// earlier is before it.
TEST(ScriptClock, NeverSkipsAClockValue) {
    for (int i = 1; i < 20000; ++i) {
        const float t = static_cast<float>(i) * 0.0137f;
        const float first = firstScriptClockTimeFrom(t);
        ASSERT_GE(first, t);
        const long long ms = std::llround(static_cast<double>(first) * 1000.0);
        ASSERT_EQ(scriptClockTime(ms), first) << t;
        ASSERT_LT(scriptClockTime(ms - 1), t) << t;
    }
}
