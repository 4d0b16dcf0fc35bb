// ofSleepUntil on Windows: a high-resolution waitable timer (Windows 10 1803 and later), else Sleep with the
// system timer raised to 1 ms for the wait.
#include "toolkit/utils/ofSleep.h"

#include <windows.h>
#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {
// One timer for the main thread's frame loop, made on first use; null where the system cannot make one.
HANDLE frameTimer() {
    static HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                                 TIMER_ALL_ACCESS);
    return timer;
}
}  // namespace

void ofSleepUntil(std::chrono::steady_clock::time_point due) {
    const auto left = due - std::chrono::steady_clock::now();
    if (left <= decltype(left)::zero()) return;
    const long long hundredsOfNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() / 100;
    if (HANDLE timer = frameTimer()) {
        LARGE_INTEGER relative{};
        relative.QuadPart = -hundredsOfNanoseconds;  // negative: relative to now
        if (SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(timer, INFINITE);
            return;
        }
    }
    timeBeginPeriod(1);
    Sleep(static_cast<DWORD>((hundredsOfNanoseconds + 9999) / 10000));
    timeEndPeriod(1);
}
