// The silent clock: real time from the monotonic clock, for a machine without sound or a show without music.
#include <chrono>
#include <cmath>

#include "toolkit/sound_backend.h"

namespace {
class SilentClock : public SoundClock {
public:
    explicit SilentClock(double loopSeconds) : start(std::chrono::steady_clock::now()), loopSeconds(loopSeconds) {}

    long long positionMS() const override {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (loopSeconds > 0) seconds = std::fmod(seconds, loopSeconds);
        return static_cast<long long>(seconds * 1000.0);
    }

private:
    std::chrono::steady_clock::time_point start;
    double loopSeconds;
};
}  // namespace

std::unique_ptr<SoundClock> startSilentClock(double loopSeconds) {
    return std::make_unique<SilentClock>(loopSeconds);
}
