/*
 * Turns a rate into a clock period and moves one stored due time forward per frame.
 */
#include "toolkit/app/ofFramePacer.h"

void ofFramePacer::setFrameRate(double framesPerSecond) {
    framePeriod = framesPerSecond > 0
                      ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
                      : Clock::duration::zero();
    restart();
}

ofFramePacer::Clock::time_point ofFramePacer::frameDone(Clock::time_point now) {
    if (framePeriod <= Clock::duration::zero()) return now;
    // With a 20 ms period and 100 due, finishing at 115 gives 120, but finishing at 125 gives 145.
    if (nextDue == Clock::time_point{} || now - nextDue > framePeriod) {
        nextDue = now + framePeriod;
    } else {
        nextDue += framePeriod;
    }
    return nextDue;
}
