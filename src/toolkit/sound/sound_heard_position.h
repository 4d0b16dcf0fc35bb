// How much of the music a sound device has played ("heard"), estimated from its callbacks alone.
//
// The device's audio thread reports each callback with deviceTook (frames handed, and when, in nanoseconds of
// the monotonic clock); the main thread asks heardFrames how many frames had been played by a given moment.
// The estimate is anchored when the device takes its first frames (the device begins to play then) and runs
// on with the monotonic clock at the device's own rate, measured by least squares over the recent callbacks
// (frames handed before each callback against its time), so a device whose crystal runs a little fast or slow
// does not drift away, and two callbacks back to back or a late one do not shake it. Two checks keep it on the
// device: before a callback the device cannot have played more than it had been handed (an estimate beyond that
// is pulled back, or, far beyond, re-anchored: the device stalled), and the least it holds when it asks for more
// is its own trait (a change in it, over half-second windows, is the estimate drifting, and moves it back; a
// late callback only lowers it for a moment, and a busy spell that leaves a window clean is not taken for drift).
// A window whose callbacks spread wider than the device's own pattern does (a busy machine wakes the audio thread
// late by varying amounts) tells the machine's load and is left out, however long the spell; a window narrower
// than every one before shows that those were busy (a busy start), and the trait and the rate are measured anew.
// The answer never goes backwards, never passes the frames handed, and slews (its pace changed by 5 % at most)
// towards the estimate.
// Times are passed in, so the estimate can be driven with simulated time. Not thread-safe: the caller
// serialises the audio thread and the main thread.
#pragma once

#include <vector>

class HeardPositionEstimator {
public:
    // `framesPerSecond`: the device's nominal rate in frames of the music.
    explicit HeardPositionEstimator(int framesPerSecond);

    // The device took `frames` more frames at `nanos`.
    void deviceTook(long long frames, long long nanos);
    // Frames played by `nanos` since the device took its first: never decreasing from one call to the next,
    // never more than the frames handed.
    long long heardFrames(long long nanos);
    // Frames handed to the device so far.
    long long framesTaken() const { return handed; }
    // Frames handed that the estimate says the device has not played by `nanos` (0 once it has played them all).
    double framesHeld(long long nanos) const;

private:
    // The device's rate as measured so far, in frames per second of the monotonic clock.
    double measuredRate() const;
    double modelFrames(long long nanos) const;
    void anchor(long long nanos, double frames);
    void watchDrift(double slack, long long nanos);

    double nominalRate;
    long long handed = 0;  // frames handed so far

    // The anchor: `anchorFrames` heard at `anchorNanos` (the device's first frames, or its return from a stall).
    bool anchored = false;
    long long anchorNanos = 0;
    double anchorFrames = 0;
    // The estimate: `phaseFrames` heard at `phaseNanos` (the anchor, or the latest callback that showed the
    // estimate ahead of the frames handed), growing from there at the measured rate.
    long long phaseNanos = 0;
    double phaseFrames = 0;

    // Least-squares sums over the callbacks since the anchor (after its first moments): x is seconds from the
    // anchor, y the frames handed before the callback, from the anchor's and less what the nominal rate gives.
    // Older callbacks weigh less (the sums decay); lastX is the latest callback's x.
    double count = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0, sumYY = 0, lastX = 0;

    // The least slack (frames handed before a callback, less the estimate) over the current window and the latest
    // few clean ones, and the device's own (the first clean windows' on-time slack, kept through a re-anchor).
    long long windowNanos = -1;
    double windowLeast = 0;
    double windowGreatest = 0;
    // The narrowest spread (greatest less least slack) of a window so far: the device's own pattern.
    bool haveSpread = false;
    double leastSpread = 0;
    std::vector<double> recentLeast;
    bool haveReference = false;
    double reference = 0;

    // The answer, which slews towards the estimate.
    long long answeredNanos = 0;
    double answered = 0;
};
