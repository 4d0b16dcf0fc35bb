// The silent clock: real time from the monotonic clock, for a machine without sound or a show without music.
#include <chrono>
#include <cmath>

#include "toolkit/sound/sound_backend.h"

namespace {
using Clock = std::chrono::steady_clock;

// While running, the position is computed from `zero` on each read; while paused it is the stored
// heldMS, and resuming moves `zero` so that paused time does not count.
class SilentClock : public SoundClock {
public:
    SilentClock(double loopSeconds, long long startMS) : loopSeconds(loopSeconds) { seekMS(startMS); }

    long long positionMS() const override {
        if (paused) return heldMS;
        double seconds = std::chrono::duration<double>(Clock::now() - zero).count();
        // With a 10 s loop, 12.5 s after zero reads as 2500 ms.
        if (loopSeconds > 0) seconds = std::fmod(seconds, loopSeconds);
        return static_cast<long long>(seconds * 1000.0);
    }

    void seekMS(long long positionMS) override {
        if (positionMS < 0) positionMS = 0;
        // Kept even while paused, so that a seek then shows at once and playing resumes from it.
        heldMS = positionMS;
        zero = Clock::now() - std::chrono::milliseconds(positionMS);
    }

    void setPaused(bool pause) override {
        if (pause == paused) return;
        if (pause) {
            // Read before `paused` is set, or positionMS would return the old heldMS.
            heldMS = positionMS();
            paused = true;
        } else {
            paused = false;
            seekMS(heldMS);
        }
    }

private:
    Clock::time_point zero;  // when the position was 0
    double loopSeconds;
    bool paused = false;
    long long heldMS = 0;
};
}  // namespace

// The clock runs from this call on; a loopSeconds of 0 means no wrapping.
std::unique_ptr<SoundClock> startSilentClock(double loopSeconds, long long startMS) {
    return std::make_unique<SilentClock>(loopSeconds, startMS);
}
