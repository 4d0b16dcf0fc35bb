// How much of the music a sound device has played: the clock behind the device's position.
//
// The device's audio thread reports each callback with deviceTook (frames handed, and when, in nanoseconds of
// the monotonic clock); the main thread asks heardFrames for the frames played by a given moment. Times are
// passed in, so the estimate can be driven with simulated time. restart forgets everything (a seek: counting
// starts again from 0). Not thread-safe: the caller serialises the two threads.
#pragma once

class HeardPositionEstimator {
public:
    // `framesPerSecond`: the music's sample rate; `bufferFrames`: the frames the device asks for per callback.
    HeardPositionEstimator(int framesPerSecond, long long bufferFrames);

    // Counting starts again from 0 at `nanos`.
    void restart(long long nanos);
    // The device took `frames` more frames at `nanos`.
    void deviceTook(long long frames, long long nanos);
    // Frames heard since the latest restart, at `nanos`: never decreasing from one call to the next.
    long long heardFrames(long long nanos);

private:
    long long framesPerSecond;
    long long bufferFrames;
    long long handed = 0;         // frames handed since the restart
    long long handedAtNanos = 0;  // when the latest callback took them
    long long lastHeard = 0;      // the latest answer, which the next one never goes below
};
