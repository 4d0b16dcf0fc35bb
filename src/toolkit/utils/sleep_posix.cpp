// ofSleepUntil on Linux: an absolute sleep on CLOCK_MONOTONIC, the clock behind std::chrono::steady_clock, so
// that a signal interrupting the sleep resumes it toward the same due time.
#include "toolkit/utils/ofSleep.h"

#include <time.h>

#include <cerrno>

void ofSleepUntil(std::chrono::steady_clock::time_point due) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
    if (sinceEpoch <= 0) return;
    timespec at{};
    at.tv_sec = static_cast<time_t>(sinceEpoch / 1000000000LL);
    at.tv_nsec = static_cast<long>(sinceEpoch % 1000000000LL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}
