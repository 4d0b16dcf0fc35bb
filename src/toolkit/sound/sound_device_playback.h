// The music on a sound device, apart from the device itself: what each callback plays, and the position as heard,
// with seeking and pausing. sound_sdl.cpp wires it to SDL's audio callback; tests drive it with simulated time.
//
// Use: begin when the device is started, then fill from the device's audio thread, and positionMS, seekMS and
// setPaused from the main thread. Times are nanoseconds of the monotonic clock, passed in. Positions are whole
// milliseconds from the start of the music, as heard (HeardPositionEstimator): after a seek the position reads
// the new place at once and holds there until the device has played what it held from before, then grows; a
// pause holds it. The device keeps running through a pause (it is fed silence), so its clock stays locked.
// One mutex guards everything; both threads hold it briefly.
#pragma once

#include <mutex>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_heard_position.h"

class DevicePlayback {
public:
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
    // nothing at all), and less than a second of frames in all.
    bool deviceNeverStarted(long long nanos);

private:
    long long heardMusicFrame(long long nanos);
    void moveTo(long long frame);

    const DecodedSound& sound;
    SoundPlaySettings settings;
    std::mutex mutex;
    HeardPositionEstimator heard;
    long long beganNanos = 0;
    long long lastFillNanos = -1;  // when the device last took frames (-1: never)
    long long cursor = 0;  // the next music frame the device is handed
    // The music frame `markFrame` is the device's frame `markDeviceFrame` (counted over the whole playback): the
    // mapping that the latest seek, resume or the start set.
    long long markFrame = 0;
    long long markDeviceFrame = 0;
    bool paused = false;
    long long heldFrame = 0;  // the position while paused
};
