// Benchmark of the device clock against a stand-in sound device in every timing that real drivers show
// (tests/support/SoundDeviceStandIn.h), on simulated time: prints, per timing, the 60 fps frames whose advance is
// more than 2.5 ms off the time that passed, the frames that repeat the last position, the position minus the
// music the device has played while it plays (over the whole run, and from half a second after the device's start
// on), the longest time the position stood still and the times it went backwards.
//
//   bench_sound_clock [seconds]     (default 12)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/SoundDeviceStandIn.h"
#include "toolkit/sound/sound_device_playback.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 12.0;
    std::printf("%.0f s per timing; positions every 1 ms, frames at 60 fps\n\n", seconds);
    std::printf("| device timing | frames > 2.5 ms off | repeated frames | position - heard | after 0.5 s | longest "
                "still | backwards |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    const DecodedSound music = numberedMusic(seconds + 1);
    std::vector<float> buffer(2 * SoundDeviceStandIn::bufferFrames);
    for (const auto& [timing, name] : SoundDeviceStandIn::timings()) {
        SoundDeviceStandIn device(timing, seconds);
        DevicePlayback clock(music, SoundPlaySettings{});
        clock.begin(0);
        ClockFigures f = measureClock(
            device, seconds,
            [&](long long frames, long long nanos) {
                clock.fill(buffer.data(), int(frames), nanos);
                return static_cast<long long>(buffer[0]);
            },
            [&](long long nanos) { return clock.positionMS(nanos); });
        std::printf("| %s | %d of %d | %d | %+.1f to %+.1f ms | %+.1f to %+.1f ms | %.0f ms | %d |\n", name.c_str(),
                    f.framesOff, f.frames, f.repeats, f.minAhead, f.maxAhead, f.minAheadSettled, f.maxAheadSettled,
                    f.longestStillMS, f.backwards);
    }
    return 0;
}
