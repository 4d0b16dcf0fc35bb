// ofFramePacer: holds a frame loop to a target rate by telling it how long to sleep after each frame.
//
// Use: setFrameRate(60); after every frame, sleep until frameDone(now). Due times follow one another by
// exactly one period, so short and long frames even out; a loop that has fallen more than a period behind
// (a long load, a stall) starts its rhythm again from the present instead of rushing frames to catch up.
// A rate of 0 or less means no pacing: frameDone returns `now`. Nothing here fails.
#pragma once

#include <chrono>

class ofFramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second to aim for; also starts the rhythm afresh.
    void setFrameRate(double framesPerSecond);
    Clock::duration period() const { return framePeriod; }

    // A frame ended at `now`: the time until which the loop should sleep before the next one.
    Clock::time_point frameDone(Clock::time_point now);

    // Forgets the rhythm, so the next frameDone counts one period from its own `now`.
    void restart() { nextDue = Clock::time_point{}; }

private:
    Clock::duration framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point nextDue{};
};
