// Benchmark of the device clock against a stand-in sound device in every timing that real drivers show
// (tests/support/SoundDeviceStandIn.h): prints, per timing, the 60 fps frames whose advance is more than 2.5 ms off
// the time that passed, the frames that repeat the last position, the position minus the music the device has
// played while it plays (over the whole run, and from half a second after the device's start on), the longest time
// the position stood still and the times it went backwards.
//
//   bench_sound_clock [seconds]               on simulated time (default 12 s per timing)
//   bench_sound_clock --real-time [seconds]   in real time: an audio thread calls back at the timing's moments as
//                                             the machine lets it (late where a busy machine holds it up), the main
//                                             thread asks every millisecond; judged against the callbacks as they
//                                             came (default 6 s per timing)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "support/SoundDeviceStandIn.h"
#include "toolkit/sound/sound_device_playback.h"

namespace {
using Clock = std::chrono::steady_clock;

ClockFigures onSimulatedTime(const SoundDeviceStandIn& device, const DecodedSound& music, double seconds) {
    std::vector<float> buffer(2 * SoundDeviceStandIn::bufferFrames);
    DevicePlayback clock(music, SoundPlaySettings{});
    clock.begin(0);
    return measureClock(
        device, seconds,
        [&](long long frames, long long nanos) {
            clock.fill(buffer.data(), int(frames), nanos);
            return static_cast<long long>(buffer[0]);
        },
        [&](long long nanos) { return clock.positionMS(nanos); });
}

ClockFigures inRealTime(const SoundDeviceStandIn& device, const DecodedSound& music, double seconds) {
    DevicePlayback clock(music, SoundPlaySettings{});
    const Clock::time_point zero = Clock::now();
    auto sinceZero = [&] { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - zero).count(); };
    clock.begin(0);
    std::vector<DeviceCallback> happened;
    std::vector<long long> musicOfCallback;
    std::thread audio([&] {
        std::vector<float> buffer(2 * SoundDeviceStandIn::bufferFrames);
        for (const DeviceCallback& callback : device.callbacks()) {
            std::this_thread::sleep_until(zero + std::chrono::nanoseconds(callback.nanos));
            const long long now = sinceZero();
            clock.fill(buffer.data(), int(callback.frames), now);
            happened.push_back({now, callback.frames});
            musicOfCallback.push_back(static_cast<long long>(buffer[0]));
        }
    });
    std::vector<ClockSample> samples;
    for (const auto& [at, displayFrame] : sampleTimes(seconds)) {
        std::this_thread::sleep_until(zero + std::chrono::nanoseconds(at));
        const long long now = sinceZero();
        samples.push_back({now, clock.positionMS(now), displayFrame});
    }
    audio.join();
    return judgeClock(SoundDeviceStandIn(device, happened), musicOfCallback, samples);
}
}  // namespace

int main(int argc, char** argv) {
    const bool realTime = argc > 1 && std::strcmp(argv[1], "--real-time") == 0;
    const int secondsArgument = realTime ? 2 : 1;
    const double seconds = argc > secondsArgument ? std::atof(argv[secondsArgument]) : realTime ? 6.0 : 12.0;
    std::printf("%.0f s per timing, %s; positions every 1 ms, frames at 60 fps\n\n", seconds,
                realTime ? "in real time" : "on simulated time");
    std::printf("| device timing | frames > 2.5 ms off | repeated frames | position - heard | after 0.5 s | longest "
                "still | backwards |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    const DecodedSound music = numberedMusic(seconds + 1);
    for (const auto& [timing, name] : SoundDeviceStandIn::timings()) {
        const SoundDeviceStandIn device(timing, seconds);
        const ClockFigures f = realTime ? inRealTime(device, music, seconds) : onSimulatedTime(device, music, seconds);
        std::printf("| %s | %d of %d | %d | %+.1f to %+.1f ms | %+.1f to %+.1f ms | %.0f ms | %d |\n", name.c_str(),
                    f.framesOff, f.frames, f.repeats, f.minAhead, f.maxAhead, f.minAheadSettled, f.maxAheadSettled,
                    f.longestStillMS, f.backwards);
        std::fflush(stdout);
    }
    return 0;
}
