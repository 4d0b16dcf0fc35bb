// Inside the sound player: the decoded music and the clocks that play it.
//
// The player (ofSoundPlayer.cpp) decodes a file into DecodedSound, then asks for a SoundClock when play is
// called: the manual clock, the sound device (sound_sdl.cpp) or, when there is no device or no music, the
// silent clock (sound_silent.cpp). A clock reports the playback position in milliseconds from its start.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Music decoded completely into memory: interleaved stereo samples, -1..1. In the browser the page decodes and
// holds the music itself, and the samples stay empty (sound_web.cpp).
struct DecodedSound {
    std::vector<float> stereoSamples;  // left, right, left, right, ...
    int sampleRate = 0;                // frames per second
    int pageBuffer = 0;                // the browser's decoded buffer (its id in the page); 0 elsewhere
    long long frames() const { return static_cast<long long>(stereoSamples.size() / 2); }
    double durationSeconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// At most 30 minutes of 48 kHz stereo are decoded (some 660 MiB of samples): several times the length of a
// long production, and a bound on the memory that a music file of hours (or a few megabytes at a tiny bit
// rate) could take.
inline constexpr size_t maxDecodedStereoSamples = size_t{2} * 48000 * 60 * 30;

// Decodes the whole file at `path` with libsndfile (in the browser: hands it to the page, which decodes it while
// the program goes on; a failure shows when it is played). Returns false (and leaves `sound` empty) when the file
// is not a regular file, cannot be opened or has no usable format; the caller reports it. Samples past
// maxDecodedStereoSamples are dropped with a warning. The length a header claims is trusted for the memory set aside
// beforehand only as far as the file's size could hold it.
bool decodeSoundFile(const std::string& path, DecodedSound& sound);

// Gains of the two channels for a pan from -1 (left) to 1 (right): the far side is turned down linearly,
// the near side stays at full level, so the centre (0) plays both at full level.
void panGains(float pan, float& left, float& right);

// One playback of the music, started at construction and ended at destruction.
class SoundClock {
public:
    virtual ~SoundClock() = default;
    // Milliseconds from the start of the music, as heard: never negative, and never going backwards except by seekMS.
    virtual long long positionMS() const = 0;
    // Whether the sound reaches an output device (false for the silent and manual clocks).
    virtual bool audible() const { return false; }
    // Carries on from `positionMS` (past the end of the music: silence, the position still counting). The position
    // reads `positionMS` at once and grows from there.
    virtual void seekMS(long long positionMS) = 0;
    // Holds the sound and the position (true), or carries on from the held position (false).
    virtual void setPaused(bool paused) = 0;
};

struct SoundPlaySettings {
    float leftGain = 1.0f;
    float rightGain = 1.0f;
    bool loop = false;
    long long startMS = 0;  // where playback begins, from the start of the music
};

// Plays `sound` on the default SDL audio device (in the browser: through Web Audio). Returns nullptr when no
// device can be opened; the first time that happens in the process it logs at notice level that the show plays
// without sound, and the caller falls back to the silent clock. A device that has played nothing a second after
// play is given up the same way, with its own notice line, once the position is asked for: the clock carries on
// from there on the silent clock (audible turns false). `sound` must outlive the clock.
std::unique_ptr<SoundClock> startDeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings);

// Keeps the sound drivers' own error printing off standard error (alsa-lib prints several lines while SDL looks
// for a device on a machine without one); the device clock calls it before SDL starts its audio. Safe to call
// more than once; does nothing where there is nothing to quiet.
void quietSoundDriverMessages();

// Counts real time from `startMS` on with the monotonic clock; `loopSeconds` > 0 makes the position wrap there.
std::unique_ptr<SoundClock> startSilentClock(double loopSeconds = 0.0, long long startMS = 0);

// Reports the position set with ofSoundSetManualPositionMS (seeking and pausing leave it alone).
std::unique_ptr<SoundClock> startManualClock();
// The position set last with ofSoundSetManualPositionMS (0 at start).
int manualClockPositionMS();
