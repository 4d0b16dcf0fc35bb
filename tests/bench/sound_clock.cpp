// Benchmark of the device clock against a stand-in sound device in every timing that real drivers show
// (tests/support/SoundDeviceStandIn.h): prints, per timing, the 60 fps frames whose advance is more than 2.5 ms off
// the time that passed, the frames that repeat the last position, the position minus the music the device has
// played while it plays (over the whole run, from half a second after the device's start on, and from the end of a
// busy spell on), the longest time
// the position stood still, the times it went backwards, and the position at the end of the run (a device that
// stops, or is removed, leaves the show running on in real time).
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
#include <string>
#include <thread>
#include <vector>

#include "support/SoundDeviceStandIn.h"
#include "toolkit/sound/sound_device_playback.h"

namespace {
using Clock = std::chrono::steady_clock;

// "-1.0 to +0.3 ms", or "-" when the device never played (the range is empty).
std::string rangeText(double least, double greatest) {
    if (least > greatest) return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f to %+.1f ms", least, greatest);
    return text;
}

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
        [&](long long nanos, bool reportedStopped) {
            if (reportedStopped) clock.deviceStopped(nanos);
            return clock.positionMS(nanos);
        });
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
            happened.push_back({now, callback.frames, callback.heard});
            if (callback.heard) musicOfCallback.push_back(static_cast<long long>(buffer[0]));
        }
    });
    std::vector<ClockSample> samples;
    for (const auto& [at, displayFrame] : sampleTimes(seconds)) {
        std::this_thread::sleep_until(zero + std::chrono::nanoseconds(at));
        const long long now = sinceZero();
        if (device.reportsStopped(now)) clock.deviceStopped(now);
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
    std::printf("| device timing | frames > 2.5 ms off | repeated frames | position - heard | after 0.5 s | after a "
                "busy spell | longest still | backwards | position at the end |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    const DecodedSound music = numberedMusic(seconds + 1);
    for (const auto& [timing, name] : SoundDeviceStandIn::timings()) {
        const SoundDeviceStandIn device(timing, seconds);
        const ClockFigures f = realTime ? inRealTime(device, music, seconds) : onSimulatedTime(device, music, seconds);
        std::printf("| %s | %d of %d | %d | %s | %s | %s | %.0f ms | %d | %lld ms |\n", name.c_str(), f.framesOff,
                    f.frames, f.repeats, rangeText(f.minAhead, f.maxAhead).c_str(),
                    rangeText(f.minAheadSettled, f.maxAheadSettled).c_str(),
                    device.busyEnds() > 0 ? rangeText(f.minAheadAfterSpell, f.maxAheadAfterSpell).c_str() : "",
                    f.longestStillMS, f.backwards, f.lastPositionMS);
        std::fflush(stdout);
    }
    return 0;
}
