// ProgressBar: one status line on a terminal, redrawn in place: frames done, frames per second, time left.
//
// Does nothing when disabled (standard error is not a terminal). Redraws at most ten times a second, and once
// more when finished, so the line ends on the last count. The rate and the time left count from the first
// update, so set-up time does not lower them.
#pragma once

#include <chrono>
#include <cstdio>

class ProgressBar {
public:
    ProgressBar(std::FILE* terminal, bool enabled);
    // `total` 0: unknown, shown without a bar and time left.
    void update(long framesDone, long total);
    // Draws the last count and ends the line.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    void draw(Clock::time_point now);
    std::FILE* terminal;
    bool enabled;
    bool drawn = false;
    bool started = false;
    long framesAtStart = 0;  // the rate counts from the first frame, not from set-up
    long lastDone = 0;
    long lastTotal = 0;
    Clock::time_point start;
    Clock::time_point lastDraw;
};

// The line that ProgressBar draws, without its carriage return: the rate is `framesTimed` (all frames when
// negative) over `elapsedSeconds`. Exposed for tests.
void formatProgress(char* line, size_t size, long framesDone, long total, double elapsedSeconds, long framesTimed = -1);
