// ProgressBar: one status line on a terminal, redrawn in place: frames done, frames per second, time left.
//
// Does nothing when disabled (standard error is not a terminal). Redraws at most ten times a second.
#pragma once

#include <chrono>
#include <cstdio>

class ProgressBar {
public:
    ProgressBar(std::FILE* terminal, bool enabled);
    // `total` 0: unknown, shown without a bar and time left.
    void update(long framesDone, long total);
    // Ends the line.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* terminal;
    bool enabled;
    bool drawn = false;
    Clock::time_point start;
    Clock::time_point lastDraw;
};

// The line that ProgressBar draws, without its carriage return. Exposed for tests.
void formatProgress(char* line, size_t size, long framesDone, long total, double elapsedSeconds);
