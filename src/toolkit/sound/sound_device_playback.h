// The music on a sound device, apart from the device itself: what each callback plays, and the position as heard,
// with seeking and pausing. sound_sdl.cpp wires it to SDL's audio callback; tests drive it with simulated time.
//
// Use: begin when the device is started, then fill from the device's audio thread, and positionMS, seekMS and
// setPaused from the main thread. Times are nanoseconds of the monotonic clock, passed in. Positions are whole
// milliseconds from the start of the music, as heard (HeardPositionEstimator): after a seek the position reads
// the new place at once and holds there until the device has played what it held from before, then grows; a
// pause holds it. The device keeps running through a pause (it is fed silence), so its clock stays locked.
// A device that has been playing and then takes nothing for `stallNanos` past what it held (not paused) is stalled:
// the position runs on from where it stood in real time ("coasting"), and when the device calls back again the
// music rejoins the position there (a seek), so picture and sound are together again. A device that its driver
// reports stopped or removed is gone for good (SDL 2 never brings one back, though it goes on calling back into a
// scratch buffer of its own): the position coasts from then on, and no callback rejoins it.
// One mutex guards everything; both threads hold it briefly.
#pragma once

#include <mutex>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_heard_position.h"

class DevicePlayback {
public:
    // The device has taken nothing for this long past the time that what it held could last, while it was
    // playing: it stalled, stopped or went away. Sound drivers call back once a period; the longest periods they
    // use are a few thousand frames (8192 frames at 48 kHz are 171 ms), so a device late by a whole one of those
    // still is not stalled, while the picture stands still for less than half a second when the device really
    // stops. A device that took seconds of sound at once (a deep pipe) is stalled once it has played them all.
    static constexpr long long stallNanos = 400000000;

    // What changed for the device since the last takeNews: it stalled (the position coasts), and it came back
    // (the music rejoined the position at `rejoinedMS`).
    struct News {
        bool stalled = false;
        bool returned = false;
        long long rejoinedMS = 0;
    };

    // `sound` must outlive the playback.
    DevicePlayback(const DecodedSound& sound, const SoundPlaySettings& settings);

    // The device starts at `nanos`, playing from the settings' start.
    void begin(long long nanos);
    // The audio thread: fills `frameCount` interleaved stereo frames at `nanos` (the music, silence past its end
    // or while paused).
    void fill(float* out, int frameCount, long long nanos);

    long long positionMS(long long nanos);
    void seekMS(long long positionMS, long long nanos);
    void setPaused(bool paused, long long nanos);
    // Whether the device has not begun to play a second after begin: it has taken nothing for a second (or
    // nothing at all), less than a second of frames in all, and its callbacks never spanned a stall's length; and
    // it has not been reported stopped.
    bool deviceNeverStarted(long long nanos);
    // The device is reported stopped or removed (by its driver): the position coasts from `nanos` on (from where
    // it is held, while paused), for good; told once. Later calls change nothing.
    void deviceStopped(long long nanos);
    // Whether the position runs on without the device (it stalled and has not called back since, or was removed).
    bool coasting();
    // Whether the device has been reported stopped or removed.
    bool removedByDriver();
    News takeNews();

private:
    long long heardMusicFrame(long long nanos);
    long long coastingFrame(long long nanos) const;
    bool hasBeenPlaying() const;
    bool mayStall() const;
    void startCoasting(long long nanos);
    void rejoin(long long nanos);
    void moveTo(long long frame);

    const DecodedSound& sound;
    SoundPlaySettings settings;
    std::mutex mutex;
    HeardPositionEstimator heard;
    long long beganNanos = 0;
    long long firstFillNanos = -1;  // when the device first took frames (-1: never)
    long long lastFillNanos = -1;  // when the device last took frames (-1: never)
    long long heldAtLastFill = 0;  // nanoseconds of sound the device held, unplayed, after its last callback
    bool removed = false;          // reported stopped: SDL calls back into its own buffer, which nobody hears
    long long lastAskedNanos = 0;  // the latest time the position was asked for
    long long cursor = 0;  // the next music frame the device is handed
    // The music frame `markFrame` is the device's frame `markDeviceFrame` (counted over the whole playback): the
    // mapping that the latest seek, resume or the start set.
    long long markFrame = 0;
    long long markDeviceFrame = 0;
    bool paused = false;
    long long heldFrame = 0;  // the position while paused
    // While stalled: music frame `coastFrame` at `coastNanos`, running on in real time.
    bool stalled = false;
    long long coastFrame = 0;
    long long coastNanos = 0;
    News news;
};
