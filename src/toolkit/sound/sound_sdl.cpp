// The device clock: the music played through SDL2's audio subsystem (nothing else of SDL is started).
//
// The music and its position as heard are the DevicePlayback's (sound_device_playback.h); this file opens the
// device and hands SDL's audio callback to it. A device that takes nothing in the second after play is given
// up with one notice line, and the show carries on on the silent clock.
#include <SDL.h>

#include <chrono>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_device_playback.h"
#include "toolkit/utils/ofLog.h"

namespace {
using Clock = std::chrono::steady_clock;

long long nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Starts SDL's audio subsystem, keeping SDL's own SIGINT/SIGTERM handlers out (starting audio starts SDL's
// event queue, which would install them and turn the signals into quit events nobody reads) so that Ctrl+C
// and SIGTERM still end the program. The hint overrides SDL_NO_SIGNAL_HANDLERS from the environment. The
// drivers' own error lines are turned off first: the notice below says what matters.
// Returns false when no audio driver starts.
bool initAudioSubsystem() {
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    quietSoundDriverMessages();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void noticeSilentShowOnce(const char* reason) {
    static bool told = false;
    if (told) return;
    told = true;
    ofLog(OF_LOG_NOTICE, "ofSoundPlayer: no sound device (%s); the show plays without sound", reason);
}

class DeviceClock : public SoundClock {
public:
    DeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings)
        : sound(sound), settings(settings), playback(sound, settings) {}

    ~DeviceClock() override { closeDevice(); }

    // Opens the default device in the music's sample rate (SDL converts if the hardware differs) and starts it.
    bool open() {
        subsystemStarted = initAudioSubsystem();
        if (!subsystemStarted) {
            noticeSilentShowOnce(SDL_GetError());
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = sound.sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &DeviceClock::fillCallback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device == 0) {
            noticeSilentShowOnce(SDL_GetError());
            return false;
        }
        playback.begin(nowNanos());
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    long long positionMS() const override {
        if (!silent) {
            const long long now = nowNanos();
            if (!playback.deviceNeverStarted(now)) return playback.positionMS(now);
            goSilent(now);
        }
        return silent->positionMS();
    }

    void seekMS(long long positionMS) override {
        if (silent) return silent->seekMS(positionMS);
        playback.seekMS(positionMS, nowNanos());
    }

    void setPaused(bool pause) override {
        if (silent) return silent->setPaused(pause);
        paused = pause;
        playback.setPaused(pause, nowNanos());
    }

    bool audible() const override { return !silent; }

private:
    static void fillCallback(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceClock*>(self)->playback.fill(reinterpret_cast<float*>(stream),
                                                       bytes / int(2 * sizeof(float)), nowNanos());
    }

    // A device that has not begun to play a second after play will not: the show carries on from where it
    // stands on the silent clock. The device is only paused: closing it waits for its audio thread, which may be
    // stuck in the driver; the destructor closes it.
    void goSilent(long long now) const {
        const long long standing = playback.positionMS(now);
        SDL_PauseAudioDevice(device, 1);
        static bool told = false;
        if (!told) {
            told = true;
            const char* driver = SDL_GetCurrentAudioDriver();
            ofLog(OF_LOG_NOTICE, "ofSoundPlayer: the sound device (%s) played nothing in a second; the show plays "
                  "without sound", driver ? driver : "?");
        }
        silent = startSilentClock(settings.loop ? sound.durationSeconds() : 0.0, standing);
        if (paused) silent->setPaused(true);
    }

    void closeDevice() {
        if (device != 0) SDL_CloseAudioDevice(device);
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const DecodedSound& sound;
    SoundPlaySettings settings;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    // Reading the position may give the device up (positionMS is const to callers): these change then.
    mutable DevicePlayback playback;
    mutable std::unique_ptr<SoundClock> silent;  // the silent clock that took over from a device that never started
    bool paused = false;
};
}  // namespace

std::unique_ptr<SoundClock> startDeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings) {
    auto clock = std::make_unique<DeviceClock>(sound, settings);
    if (!clock->open()) return nullptr;
    return clock;
}
