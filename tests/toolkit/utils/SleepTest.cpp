// The frame loop's sleep: never wakes before the due time (a unit slip in a platform's timer would wake it
// early or sleep for ages), and a due time already past returns at once.
#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/utils/ofSleep.h"

TEST(Sleep, WakesNoEarlierThanTheDueTime) {
    using namespace std::chrono;
    for (const auto wait : {microseconds(300), microseconds(2500), microseconds(16700)}) {
        const auto due = steady_clock::now() + wait;
        ofSleepUntil(due);
        const auto woke = steady_clock::now();
        EXPECT_GE(woke, due) << "woke early, wait " << wait.count() << " us";
        // Far above any scheduler delay on a loaded machine, far below a wait read in the wrong unit.
        EXPECT_LT(woke - due, seconds(1)) << "wait " << wait.count() << " us";
    }
    const auto started = steady_clock::now();
    ofSleepUntil(started - milliseconds(50));
    EXPECT_LT(steady_clock::now() - started, milliseconds(500));
}
