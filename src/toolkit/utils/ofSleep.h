// ofSleepUntil: the frame loop's sleep to a due time of the monotonic clock (std::chrono::steady_clock).
//
// Use: ofSleepUntil(pacer.frameDone(now)). Returns at the due time or a little after (never before, apart from
// the clock's own resolution); a due time in the past returns at once. On Linux it sleeps with
// clock_nanosleep on CLOCK_MONOTONIC (sleep_posix.cpp). On Windows, whose plain Sleep rounds up to the
// scheduler's tick (often 15.6 ms, most of a 60 Hz frame), it waits on a high-resolution waitable timer where
// the system has one and otherwise raises the timer resolution to 1 ms for the wait (sleep_windows.cpp).
// Nothing here fails.
#pragma once

#include <chrono>

void ofSleepUntil(std::chrono::steady_clock::time_point due);
