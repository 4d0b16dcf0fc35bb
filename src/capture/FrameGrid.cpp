#include "capture/FrameGrid.h"

#include <algorithm>

namespace {
// The index of the first frame at or after `ms`.
long long firstGridFrame(int fps, long long ms) {
    long long k = std::max<long long>(0, ms) * fps / 1000;
    while (k * 1000 / fps < ms) ++k;
    return k;
}
}  // namespace

long long firstGridFrameMS(int fps, long long ms) { return firstGridFrame(fps, ms) * 1000 / fps; }

long gridFramesBetween(int fps, long long firstMS, long long lastMS) {
    if (lastMS < firstMS || lastMS < 0) return 0;
    const long long first = firstGridFrame(fps, firstMS);
    // The frame after the last one at or before lastMS.
    const long long end = firstGridFrame(fps, lastMS + 1);
    return end > first ? static_cast<long>(end - first) : 0;
}
