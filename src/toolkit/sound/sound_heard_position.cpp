// The heard position: a point the device is known to have reached, a rate measured by least squares, and an
// answer that slews towards them.
#include "toolkit/sound/sound_heard_position.h"

#include <algorithm>
#include <cmath>

namespace {
// Callbacks in the first moments after the anchor fill the device's buffer and say nothing of its rate.
constexpr long long settleNanos = 100000000;
// The rate is measured once the callbacks span this long; before, the nominal rate holds.
constexpr double measureAfterSeconds = 0.25;
// How far a device's rate is expected to be from the nominal one (its crystal against the computer's): a
// measurement weighs in as its own uncertainty falls below this, so a few jittery callbacks do not tilt the line.
constexpr double expectedRateError = 0.001;
// A measured rate further than this from the nominal one is not believed. Sound cards keep well within a per
// cent; drivers paced by sleeping (SDL's dummy and file-writing ones) run several per cent slow on a busy machine.
constexpr double rateTolerance = 0.10;
// The answer closes a gap with the estimate in about this long, changing its pace by at most `maxSlew`.
constexpr double slewSeconds = 0.5;
constexpr double maxSlew = 0.05;
// The estimate ahead of the frames handed by more than this: the device stalled; anchor anew.
constexpr double grossSeconds = 0.040;
// The least the device holds when it asks for more (frames handed before a callback, less the estimate) is a
// trait of the device and its driver. Taken over windows of this long, which span any callback pattern, and
// compared with the first windows', it shows the estimate drifting; a drift beyond `driftDeadband` moves the
// estimate back onto the device. A callback that comes late (the audio thread held up on a busy machine while the
// device plays on from its reserve) only ever shows less slack, and a busy spell lasts a moment: the greatest of
// the least slacks of the latest `spellWindows` windows is the device's on-time trait, unmoved by a spell that
// leaves one of them clean, while a real drift moves all of them.
constexpr double windowSeconds = 0.5;
constexpr int spellWindows = 3;
// A callback with this much less slack than the device's on-time trait came late; it is left out of the rate.
constexpr double lateSeconds = 0.003;
constexpr double driftDeadbandSeconds = 0.001;
// The callbacks' weight in the rate halves every `memorySeconds` * ln 2: a driver paced by sleeping changes its
// pace with the machine's load, and the rate follows within seconds.
constexpr double memorySeconds = 1.5;
}  // namespace

HeardPositionEstimator::HeardPositionEstimator(int framesPerSecond) : nominalRate(framesPerSecond) {}

double HeardPositionEstimator::measuredRate() const {
    if (count < 3) return nominalRate;
    const double sxx = sumXX - sumX * sumX / count;
    const double span = std::sqrt(12.0 * sxx / count);  // the span of evenly spread times
    if (span < measureAfterSeconds) return nominalRate;
    const double sxy = sumXY - sumX * sumY / count;
    const double syy = sumYY - sumY * sumY / count;
    // y is measured against the nominal rate, so the slope is the rate's departure from it.
    const double departure = sxy / sxx;
    const double residual = std::max(0.0, (syy - departure * sxy) / std::max(1.0, count - 2));
    const double departureVariance = residual / sxx;
    const double expected = expectedRateError * nominalRate;
    const double weight = expected * expected / (expected * expected + departureVariance);
    const double rate = nominalRate + weight * departure;
    return std::clamp(rate, nominalRate * (1 - rateTolerance), nominalRate * (1 + rateTolerance));
}

double HeardPositionEstimator::modelFrames(long long nanos) const {
    return phaseFrames + measuredRate() * double(nanos - phaseNanos) * 1e-9;
}

double HeardPositionEstimator::framesHeld(long long nanos) const {
    if (!anchored) return double(handed);
    return std::max(0.0, double(handed) - std::max(answered, modelFrames(nanos)));
}

void HeardPositionEstimator::anchor(long long nanos, double frames) {
    anchored = true;
    anchorNanos = phaseNanos = nanos;
    anchorFrames = phaseFrames = frames;
    count = sumX = sumY = sumXX = sumXY = sumYY = lastX = 0;
    windowNanos = -1;
    recentLeast.clear();
}

void HeardPositionEstimator::watchDrift(double slack, long long nanos) {
    if (windowNanos < 0) {
        windowNanos = nanos;
        windowLeast = windowGreatest = slack;
        return;
    }
    windowLeast = std::min(windowLeast, slack);
    windowGreatest = std::max(windowGreatest, slack);
    if (double(nanos - windowNanos) * 1e-9 < windowSeconds) return;
    const double least = windowLeast, spread = windowGreatest - windowLeast;
    windowNanos = nanos;
    windowLeast = windowGreatest = slack;
    // A busy machine wakes the audio thread late by varying amounts: its windows spread wider than the device's
    // own pattern does, and their least slack tells the machine's load, not drift. The narrowest spread seen is the
    // device's; a window narrower than every one before shows that those were busy (a busy start): the device's
    // trait is taken afresh from the windows to come, and the rate measured anew without the late callbacks.
    const double tolerance = lateSeconds * nominalRate;
    if (haveSpread && spread < leastSpread - tolerance) {
        recentLeast.clear();
        haveReference = false;
        count = sumX = sumY = sumXX = sumXY = sumYY = 0;
    }
    if (!haveSpread || spread < leastSpread) leastSpread = spread;
    haveSpread = true;
    if (spread > leastSpread + tolerance) return;
    recentLeast.push_back(least);
    if (recentLeast.size() > size_t(spellWindows)) recentLeast.erase(recentLeast.begin());
    if (recentLeast.size() < size_t(spellWindows)) return;
    const double onTime = *std::max_element(recentLeast.begin(), recentLeast.end());
    if (!haveReference) {
        reference = onTime;
        haveReference = true;
        return;
    }
    const double drift = onTime - reference;  // > 0: the estimate fell behind
    if (std::fabs(drift) > driftDeadbandSeconds * nominalRate) {
        phaseFrames = modelFrames(nanos) + drift;
        phaseNanos = nanos;
        // The slacks seen so far were against the estimate before the move.
        for (double& earlier : recentLeast) earlier -= drift;
        windowLeast -= drift;
        windowGreatest -= drift;
    }
}

void HeardPositionEstimator::deviceTook(long long frames, long long nanos) {
    const long long before = handed;
    handed += frames;
    if (!anchored) {
        anchor(nanos, 0);
        answeredNanos = nanos;
        return;
    }
    // The device cannot have played more than it had been handed before it asked for more.
    const double excess = modelFrames(nanos) - double(before);
    if (excess > grossSeconds * nominalRate) {
        anchor(nanos, double(before));
        return;
    }
    if (excess > 0) {
        phaseNanos = nanos;
        phaseFrames = double(before);
    }
    if (nanos - anchorNanos < settleNanos) return;
    const double slack = double(before) - modelFrames(nanos);
    watchDrift(slack, nanos);
    // A callback that came late says nothing of the device's rate, only of the machine's load.
    if (haveReference && slack < reference - lateSeconds * nominalRate) return;
    const double x = double(nanos - anchorNanos) * 1e-9;
    const double y = double(before) - anchorFrames - nominalRate * x;
    const double keep = std::exp(-(x - lastX) / memorySeconds);
    lastX = x;
    count *= keep;
    sumX *= keep;
    sumY *= keep;
    sumXX *= keep;
    sumXY *= keep;
    sumYY *= keep;
    count += 1;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
    sumYY += y * y;
}

long long HeardPositionEstimator::heardFrames(long long nanos) {
    if (!anchored) return 0;
    if (nanos > answeredNanos) {
        const double seconds = double(nanos - answeredNanos) * 1e-9;
        const double rate = measuredRate();
        const double target = modelFrames(nanos);
        const double coasting = answered + rate * seconds;
        const double gap = target - coasting;
        double next;
        if (std::fabs(gap) > grossSeconds * nominalRate) {
            next = target;
        } else {
            const double slew = std::clamp(gap / (rate * slewSeconds), -maxSlew, maxSlew);
            next = coasting + rate * seconds * slew;
            // Do not slew past the estimate.
            if ((gap > 0 && next > target) || (gap < 0 && next < target)) next = target;
        }
        answered = std::clamp(next, answered, std::max(answered, double(handed)));
        answeredNanos = nanos;
    }
    return static_cast<long long>(answered);
}
