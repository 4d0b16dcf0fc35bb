// The heard position: the frames handed to the device, less exactly one callback buffer, plus the time since
// the latest callback, at most one buffer.
#include "toolkit/sound_heard_position.h"

#include <algorithm>

HeardPositionEstimator::HeardPositionEstimator(int framesPerSecond, long long bufferFrames)
    : framesPerSecond(framesPerSecond), bufferFrames(bufferFrames) {}

void HeardPositionEstimator::restart(long long nanos) {
    handed = 0;
    handedAtNanos = nanos;
    lastHeard = 0;
}

void HeardPositionEstimator::deviceTook(long long frames, long long nanos) {
    handed += frames;
    handedAtNanos = nanos;
}

long long HeardPositionEstimator::heardFrames(long long nanos) {
    long long heard = 0;
    if (handed > 0) {
        const long long sinceRefill = (nanos - handedAtNanos) * framesPerSecond / 1000000000LL;
        heard = handed - bufferFrames + std::clamp<long long>(sinceRefill, 0, bufferFrames);
    }
    lastHeard = std::max(heard, lastHeard);
    return lastHeard;
}
