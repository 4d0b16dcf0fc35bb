#include "check/ScriptClock.h"

#include <climits>
#include <cmath>
#include <limits>

float scriptClockTime(long long milliseconds) {
    return static_cast<float>(static_cast<int>(milliseconds)) / 1000.0f;
}

float firstScriptClockTimeFrom(float t) {
    if (!(t > 0)) return 0.0f;
    const double estimate = std::floor(static_cast<double>(t) * 1000.0) - 2;
    if (estimate > static_cast<double>(INT_MAX)) return std::numeric_limits<float>::infinity();
    // Both roundings are within a step of the estimate; walk up to the exact first value.
    long long milliseconds = estimate > 0 ? static_cast<long long>(estimate) : 0;
    while (milliseconds <= INT_MAX && scriptClockTime(milliseconds) < t) ++milliseconds;
    return milliseconds > INT_MAX ? std::numeric_limits<float>::infinity() : scriptClockTime(milliseconds);
}
