// A stand-in for a sound device on simulated time: when it calls back and how many frames it takes, in the
// timings that real drivers show, and how much of the music it has really played at any moment. The clock's
// tests and its benchmark drive the clock through it and compare the clock's position with what was played.
//
// Time is in nanoseconds from play. The music runs at 44.1 kHz and every callback takes 1024 music frames.
// A device plays continuously from the moment it takes its first frames, at its own rate; it never plays
// more than it was handed, and after running dry it carries on from there when it is handed more.
// A device that SDL reports removed (its status SDL_AUDIO_STOPPED) is never heard again, but SDL 2 goes on calling
// back into a scratch buffer of its own, a period (in whole milliseconds) apart: those callbacks are not heard.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "toolkit/sound/sound_backend.h"

enum class DeviceTiming {
    Even,         // one buffer at a time, evenly
    BackToBack,   // two callbacks back to back, then a wait of two periods
    Resampled,    // 44.1 kHz music through 48 kHz periods of 1024 frames: 0, 1 or 2 callbacks a period
    FourAtStart,  // four buffers taken at the start, then one a period
    Jitter,       // two buffers at the start, then each callback 0 to 8 ms late
    LateStart,    // the first callback 300 ms after play, then even
    Slow,         // even, but the device's crystal runs 0.2 % slow
    Stall,        // even, but the audio thread stalls for 200 ms at 3 s: the device runs dry, then carries on
    Paced,        // even, paced by sleeping (SDL's dummy and file-writing drivers): 5 % slow for 4 s, then on time
    Fast,         // even, but the device's crystal runs 0.2 % fast
    LateBursts,   // a busy machine: two buffers at the start, then spells of callbacks each 5 to 20 ms late
    Stops,        // even for 3 s, then no callback ever again (a device unplugged, taken away, a hung driver)
    Stall300,     // even, but no callback for 0.3 s at 3 s, then even again
    Stall1000,    // the same for 1 s
    Stall3000,    // the same for 3 s
    BusyStart,    // a busy start: for the first 2 s every callback 5 to 20 ms late, then on time
    BusySpell,    // a busy spell: from 5 s to 10 s every callback 5 to 20 ms late
    Removed,      // even for 3 s, then SDL reports the device removed and calls back into its scratch buffer
    RemovedAtOnce,  // SDL reports the device removed at its first write (a full disk, /dev/full), and calls back on
    BigFirstBuffer,  // 3 s of sound taken at once at the start (a deep pipe), then no callback ever again
};

struct DeviceCallback {
    long long nanos;
    long long frames;
    bool heard = true;  // false: SDL's scratch buffer of a device it reports removed
};

// What the clock should tell of a timing: how many times that the device stopped taking sound, and how many that
// it plays again.
struct DeviceStory {
    int stalls = 0;
    int returns = 0;
};

class SoundDeviceStandIn {
public:
    static constexpr int musicRate = 44100;
    static constexpr long long bufferFrames = 1024;

    // Every timing with the name the benchmark prints.
    static std::vector<std::pair<DeviceTiming, std::string>> timings() {
        return {{DeviceTiming::Even, "one buffer at a time, evenly"},
                {DeviceTiming::BackToBack, "two callbacks back to back, then a wait of two"},
                {DeviceTiming::Resampled, "44.1 kHz music through 48 kHz periods of 1024 frames"},
                {DeviceTiming::FourAtStart, "four buffers taken at the start"},
                {DeviceTiming::Jitter, "callbacks late by 0 to 8 ms"},
                {DeviceTiming::LateStart, "first callback 300 ms after play"},
                {DeviceTiming::Slow, "a device 0.2 % slow"},
                {DeviceTiming::Stall, "no callback for 200 ms at 3 s"},
                {DeviceTiming::Paced, "paced by sleeping: 5 % slow for 4 s, then on time"},
                {DeviceTiming::Fast, "a device 0.2 % fast"},
                {DeviceTiming::LateBursts, "a busy machine: spells of callbacks 5 to 20 ms late"},
                {DeviceTiming::Stops, "no callback after 3 s"},
                {DeviceTiming::Stall300, "no callback for 0.3 s at 3 s"},
                {DeviceTiming::Stall1000, "no callback for 1 s at 3 s"},
                {DeviceTiming::Stall3000, "no callback for 3 s at 3 s"},
                {DeviceTiming::BusyStart, "a busy start: callbacks 5 to 20 ms late for 2 s"},
                {DeviceTiming::BusySpell, "a busy spell: callbacks 5 to 20 ms late from 5 s to 10 s"},
                {DeviceTiming::Removed, "removed at 3 s, called back on into SDL's scratch buffer"},
                {DeviceTiming::RemovedAtOnce, "removed at its first write, called back on"},
                {DeviceTiming::BigFirstBuffer, "3 s taken at once, then no callback"}};
    }

    // Whether the device stops taking sound for longer than a stall at some point (the clock then runs on
    // without it), and whether it comes back.
    static DeviceStory story(DeviceTiming timing) {
        switch (timing) {
            case DeviceTiming::Stall1000:
            case DeviceTiming::Stall3000:
                return {1, 1};
            case DeviceTiming::Stops:
            case DeviceTiming::Removed:
            case DeviceTiming::RemovedAtOnce:
            case DeviceTiming::BigFirstBuffer:
                return {1, 0};
            default:
                return {0, 0};
        }
    }
    static bool stalls(DeviceTiming timing) { return story(timing).stalls > 0; }
    // When a busy spell of the timing ends (0: it has none, or it never ends), in seconds from play.
    static double busyUntil(DeviceTiming timing) {
        return timing == DeviceTiming::BusyStart ? 2.0 : timing == DeviceTiming::BusySpell ? 10.0 : 0.0;
    }

    SoundDeviceStandIn(DeviceTiming timing, double seconds, unsigned seed = 20)
        : busyEndsNanos(std::llround(busyUntil(timing) * 1e9)) {
        const double period = double(bufferFrames) / musicRate;
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> lateness(0.0, 0.008);
        auto call = [&](double at) { schedule.push_back({std::llround(at * 1e9), bufferFrames}); };
        switch (timing) {
            case DeviceTiming::Even:
                for (double at = 0; at < seconds; at += period) call(at);
                break;
            case DeviceTiming::BackToBack:
                for (double at = 0; at < seconds; at += 2 * period) call(at), call(at);
                break;
            case DeviceTiming::Resampled: {
                // SDL's stream calls back until it holds the music of the next device period.
                const double devicePeriod = 1024.0 / 48000.0;
                const double musicPerPeriod = musicRate * devicePeriod;
                double held = 0;
                for (long long k = 0; k * devicePeriod < seconds; ++k) {
                    while (held < musicPerPeriod) call(k * devicePeriod), held += bufferFrames;
                    held -= musicPerPeriod;
                }
                break;
            }
            case DeviceTiming::FourAtStart:
                call(0), call(0), call(0);
                for (double at = 0; at < seconds; at += period) call(at);
                break;
            case DeviceTiming::Jitter:
                // A ring of two periods: a slot frees as each period ends, and the audio thread wakes late to fill it.
                call(0), call(0);
                for (long long k = 1; k * period < seconds; ++k) call(k * period + lateness(random));
                break;
            case DeviceTiming::LateStart:
                startSeconds = 0.3;
                for (double at = startSeconds; at < seconds; at += period) call(at);
                break;
            case DeviceTiming::Slow:
                pace = 0.998;
                for (double at = 0; at < seconds; at += bufferFrames / (musicRate * pace)) call(at);
                break;
            case DeviceTiming::Stall:
                callWithGap(seconds, 3.0, 0.2);
                break;
            case DeviceTiming::Stall300:
                callWithGap(seconds, 3.0, 0.3);
                break;
            case DeviceTiming::Stall1000:
                callWithGap(seconds, 3.0, 1.0);
                break;
            case DeviceTiming::Stall3000:
                callWithGap(seconds, 3.0, 3.0);
                break;
            case DeviceTiming::Stops:
                callWithGap(seconds, 3.0, 1e300);
                break;
            case DeviceTiming::Fast:
                pace = 1.002;
                for (double at = 0; at < seconds; at += bufferFrames / (musicRate * pace)) call(at);
                break;
            case DeviceTiming::LateBursts: {
                // A ring of two periods, as in Jitter; now and then a spell of 0.2 to 0.6 s in which the busy machine
                // wakes the audio thread 5 to 20 ms late for every period (less than a period: the device plays on
                // from the buffer it holds in reserve).
                std::uniform_real_distribution<double> spellGap(1.0, 3.0), spellLength(0.2, 0.6), late(0.005, 0.020);
                double spellStart = spellGap(random), spellEnd = spellStart + spellLength(random);
                call(0), call(0);
                for (long long k = 1; k * period < seconds; ++k) {
                    const double due = k * period;
                    if (due >= spellEnd) spellStart = spellEnd + spellGap(random), spellEnd = spellStart + spellLength(random);
                    call(due >= spellStart ? due + late(random) : due);
                }
                break;
            }
            case DeviceTiming::Paced:
                pace = 0.95;
                paceChangesAt = 4;
                for (long long k = 0; realSeconds(k * period) < seconds; ++k) call(realSeconds(k * period));
                break;
            case DeviceTiming::BusyStart:
            case DeviceTiming::BusySpell: {
                // A ring of two periods, as in Jitter; the machine wakes the audio thread late for every period of
                // the spell (less than a period: the device plays on from the buffer it holds in reserve).
                const double from = timing == DeviceTiming::BusyStart ? 0.0 : 5.0;
                const double until = busyUntil(timing);
                std::uniform_real_distribution<double> late(0.005, 0.020);
                call(0), call(0);
                for (long long k = 1; k * period < seconds; ++k) {
                    const double due = k * period;
                    call(due >= from && due < until ? due + late(random) : due);
                }
                break;
            }
            case DeviceTiming::Removed:
                removedAt(seconds, 3.0);
                break;
            case DeviceTiming::RemovedAtOnce:
                removedAt(seconds, 0.0);
                break;
            case DeviceTiming::BigFirstBuffer: {
                // A driver that writes into a pipe as fast as it takes, until the pipe is full.
                const long long buffers = 3 * musicRate / bufferFrames;
                for (long long k = 0; k < buffers; ++k) schedule.push_back({k * 20000, bufferFrames});
                break;
            }
        }
        traceWhatIsPlayed();
    }

    // The same device (its rate, its start) called back at the times `happened` instead: the callbacks as a real
    // audio thread made them, late where a busy machine held it up.
    SoundDeviceStandIn(const SoundDeviceStandIn& device, std::vector<DeviceCallback> happened)
        : schedule(std::move(happened)),
          startSeconds(device.startSeconds),
          pace(device.pace),
          paceChangesAt(device.paceChangesAt),
          stoppedNanos(device.stoppedNanos),
          busyEndsNanos(device.busyEndsNanos) {
        traceWhatIsPlayed();
    }

    // Every callback the clock gets, heard or not.
    const std::vector<DeviceCallback>& callbacks() const { return schedule; }
    // Frames handed by `nanos` to the device itself.
    long long handedFrames(long long nanos) const { return callbacksBy(nanos) * bufferFrames; }
    // When the device began to play, in nanoseconds from play.
    long long startNanos() const { return std::llround(startSeconds * 1e9); }
    // Whether SDL reports the device stopped at `nanos` (its status, which the clock reads as it asks the position).
    bool reportsStopped(long long nanos) const { return stoppedNanos >= 0 && nanos >= stoppedNanos; }
    // When its busy spell ends (0: it has none), in nanoseconds from play.
    long long busyEnds() const { return busyEndsNanos; }

    // Music frames played by `nanos`: the device plays at its rate whenever it holds frames, from its first
    // callback on.
    double heardFrames(long long nanos) const {
        const long long taken = callbacksBy(nanos);
        if (taken == 0) return 0;
        const double handed = double(taken * bufferFrames);
        return std::min(handed, lowestLine[size_t(taken - 1)] + musicRate * deviceSeconds(double(nanos) * 1e-9));
    }

private:
    // Callbacks into the device by `nanos`.
    long long callbacksBy(long long nanos) const {
        const auto after = std::upper_bound(heardTimes.begin(), heardTimes.end(), nanos);
        return after - heardTimes.begin();
    }
    // Even callbacks up to `gapAt`, none for `gap` seconds, then even again.
    void callWithGap(double seconds, double gapAt, double gap) {
        const double period = double(bufferFrames) / musicRate;
        for (double at = 0; at < std::min(seconds, gapAt); at += period) schedule.push_back({std::llround(at * 1e9), bufferFrames});
        for (double at = gapAt + gap; at < seconds; at += period) schedule.push_back({std::llround(at * 1e9), bufferFrames});
    }

    // Even callbacks up to `at`, where the device's write fails and SDL reports it removed; from then on SDL calls
    // back into its scratch buffer every period in whole milliseconds (23 ms), as long as the device is open.
    void removedAt(double seconds, double at) {
        const double period = double(bufferFrames) / musicRate;
        double next = 0;
        for (; next < std::min(seconds, at); next += period) schedule.push_back({std::llround(next * 1e9), bufferFrames});
        stoppedNanos = std::llround(next * 1e9) + 1000000;  // once the write that fails has returned
        const double scratchPeriod = std::floor(period * 1000) / 1000;
        for (; next < seconds; next += scratchPeriod) schedule.push_back({std::llround(next * 1e9), bufferFrames, false});
    }

    // Before each callback the device can have played no more than it had been handed; after a dry spell it
    // carries on from there.
    void traceWhatIsPlayed() {
        long long before = 0;
        double lowest = 1e300;
        for (const DeviceCallback& callback : schedule) {
            if (!callback.heard) continue;
            lowest = std::min(lowest, double(before) - musicRate * deviceSeconds(double(callback.nanos) * 1e-9));
            lowestLine.push_back(lowest);
            heardTimes.push_back(callback.nanos);
            before += callback.frames;
        }
    }

    std::vector<DeviceCallback> schedule;
    std::vector<long long> heardTimes;  // the times of the callbacks into the device itself
    std::vector<double> lowestLine;  // per callback: the least of (handed before, less the rate times its time) so far
    double startSeconds = 0;
    // The device's own time runs at `pace` against real time until `paceChangesAt` (seconds), then at 1.
    double pace = 1;
    double paceChangesAt = 1e300;
    long long stoppedNanos = -1;  // when SDL reports the device stopped (-1: never)
    long long busyEndsNanos = 0;
    double deviceSeconds(double real) const {
        return real < paceChangesAt ? pace * real : pace * paceChangesAt + (real - paceChangesAt);
    }
    double realSeconds(double device) const {
        return device < pace * paceChangesAt ? device / pace : paceChangesAt + (device - pace * paceChangesAt);
    }
};

// `seconds` of music at the stand-in's rate whose every sample holds its own frame number, so a filled buffer
// tells what it played.
inline DecodedSound numberedMusic(double seconds) {
    DecodedSound sound;
    sound.sampleRate = SoundDeviceStandIn::musicRate;
    const long long frames = static_cast<long long>(seconds * sound.sampleRate);
    sound.stereoSamples.reserve(size_t(2 * frames));
    for (long long f = 0; f < frames; ++f) sound.stereoSamples.insert(sound.stereoSamples.end(), {float(f), float(f)});
    return sound;
}

// What a clock did when driven through the stand-in: its position sampled every millisecond and on every frame of
// a 60 fps display, compared with the music that the device had played.
struct ClockFigures {
    int frames = 0;        // display frames through which the device played all along
    int framesOff = 0;     // frames whose advance is more than 2.5 ms off what the device played in them
    int repeats = 0;       // frames that show the same position as the one before
    // Position minus the music heard, ms, while the device plays: from its start on, and from half a second after it.
    double minAhead = 1e9, maxAhead = -1e9;
    double minAheadSettled = 1e9, maxAheadSettled = -1e9;
    // The same from the end of the device's busy spell on (from half a second after its start when it has none).
    double minAheadAfterSpell = 1e9, maxAheadAfterSpell = -1e9;
    double longestStillMS = 0;  // the longest time the position stood still, from the device's start on
    int backwards = 0;          // samples whose position is less than the one before
    long long lastPositionMS = 0;  // the position at the end of the run
};

// A position the clock reported at `nanos`; `displayFrame` marks the samples taken on a 60 fps display's frames.
struct ClockSample {
    long long nanos;
    long long positionMS;
    bool displayFrame;
};

// Judges the positions `samples` (in time order) against the music that `device` played: `musicOfCallback` holds
// the first music frame that each of its callbacks was handed.
inline ClockFigures judgeClock(const SoundDeviceStandIn& device, const std::vector<long long>& musicOfCallback,
                               const std::vector<ClockSample>& samples) {
    ClockFigures figures;
    const long long start = device.startNanos();
    const double frameMS = 1000.0 / 60.0;
    // The music heard by `at`: the music frame that the device is playing, by the callback that handed it.
    auto heardMusicMS = [&](long long at) {
        const double heard = device.heardFrames(at);
        if (musicOfCallback.empty()) return 0.0;
        const size_t index = std::min(musicOfCallback.size() - 1, size_t(heard / SoundDeviceStandIn::bufferFrames));
        const double frame = double(musicOfCallback[index]) + heard - double(index * SoundDeviceStandIn::bufferFrames);
        return frame * 1000.0 / SoundDeviceStandIn::musicRate;
    };
    long long previousFramePosition = -1;
    double previousFrameHeardMS = -1;
    long long previousPosition = -1, stillSince = start;
    for (const ClockSample& sample : samples) {
        const long long at = sample.nanos;
        const long long position = sample.positionMS;
        figures.lastPositionMS = position;
        if (at >= start) {
            if (position < previousPosition) ++figures.backwards;
            if (position != previousPosition) stillSince = at;
            figures.longestStillMS = std::max(figures.longestStillMS, double(at - stillSince) * 1e-6);
            previousPosition = position;
            if (device.heardFrames(at) < double(device.handedFrames(at))) {
                const double ahead = double(position) - heardMusicMS(at);
                figures.minAhead = std::min(figures.minAhead, ahead);
                figures.maxAhead = std::max(figures.maxAhead, ahead);
                if (at >= start + 500000000LL) {
                    figures.minAheadSettled = std::min(figures.minAheadSettled, ahead);
                    figures.maxAheadSettled = std::max(figures.maxAheadSettled, ahead);
                    if (at >= device.busyEnds()) {
                        figures.minAheadAfterSpell = std::min(figures.minAheadAfterSpell, ahead);
                        figures.maxAheadAfterSpell = std::max(figures.maxAheadAfterSpell, ahead);
                    }
                }
            }
        }
        if (sample.displayFrame) {
            // Frames through which the device played all along count, against what it played in them.
            const double heardMS = device.heardFrames(at) * 1000.0 / SoundDeviceStandIn::musicRate;
            const double heardAdvance = heardMS - previousFrameHeardMS;
            if (previousFramePosition >= 0 && heardAdvance > 0.9 * frameMS) {
                const long long advance = position - previousFramePosition;
                ++figures.frames;
                if (std::fabs(double(advance) - heardAdvance) > 2.5) ++figures.framesOff;
                if (advance == 0) ++figures.repeats;
            }
            previousFramePosition = position;
            previousFrameHeardMS = heardMS;
        }
    }
    return figures;
}

// When the position is asked for: every millisecond, and on every frame of a 60 fps display, up to `seconds`.
inline std::vector<std::pair<long long, bool>> sampleTimes(double seconds) {
    std::vector<std::pair<long long, bool>> times;
    const long long end = std::llround(seconds * 1e9);
    long long nextMillisecond = 0, frame = 0;
    for (;;) {
        const long long frameNanos = std::llround(double(frame) * 1000.0 / 60.0 * 1e6);
        const long long at = std::min(frameNanos, nextMillisecond);
        if (at > end) break;
        times.push_back({at, at == frameNanos});
        if (at == frameNanos) ++frame;
        if (at == nextMillisecond) nextMillisecond += 1000000;
    }
    return times;
}

// Runs the stand-in's callbacks into `took(frames, nanos)`, which returns the music frame that it handed first
// (numbered music tells it), and asks `positionMS(nanos, reportedStopped)` (whole milliseconds from the start of the
// music; `reportedStopped`: the device's status as SDL reports it then) at each of sampleTimes, in time order, on
// simulated time; judges what it reported.
template <class Took, class Position>
ClockFigures measureClock(const SoundDeviceStandIn& device, double seconds, Took took, Position positionMS) {
    std::vector<long long> musicOfCallback;
    std::vector<ClockSample> samples;
    size_t nextCallback = 0;
    for (const auto& [at, displayFrame] : sampleTimes(seconds)) {
        while (nextCallback < device.callbacks().size() && device.callbacks()[nextCallback].nanos <= at) {
            const DeviceCallback& callback = device.callbacks()[nextCallback];
            const long long music = took(callback.frames, callback.nanos);
            if (callback.heard) musicOfCallback.push_back(music);
            ++nextCallback;
        }
        samples.push_back({at, positionMS(at, device.reportsStopped(at)), displayFrame});
    }
    return judgeClock(device, musicOfCallback, samples);
}
