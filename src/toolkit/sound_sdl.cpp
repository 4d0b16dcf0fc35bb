// The device clock: the music played through SDL2's audio subsystem (nothing else of SDL is started).
//
// The position is what has been heard: the frames handed to the device, less the frames the device still
// holds in its buffer. Between two refills it advances with the monotonic clock, by at most one buffer, so the
// picture moves smoothly instead of in buffer-sized steps. After the music's last frame the device is fed
// silence and the position keeps growing.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "toolkit/ofLog.h"
#include "toolkit/sound_backend.h"
#include "toolkit/sound_heard_position.h"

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
    DeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings) : sound(sound), settings(settings) {}

    ~DeviceClock() override {
        if (device != 0) SDL_CloseAudioDevice(device);
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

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
        heard = std::make_unique<HeardPositionEstimator>(sound.sampleRate, obtained.samples);
        SDL_LockAudioDevice(device);
        moveTo(settings.startMS * sound.sampleRate / 1000);
        SDL_UnlockAudioDevice(device);
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    long long positionMS() const override {
        if (paused) return heldFrames * 1000 / sound.sampleRate;
        return currentFrame() * 1000 / sound.sampleRate;
    }

    // The device keeps running; the audio thread is held off while the cursor and the counts move, so it never
    // sees half of a seek.
    void seekMS(long long positionMS) override {
        const long long frame = std::max<long long>(positionMS, 0) * sound.sampleRate / 1000;
        SDL_LockAudioDevice(device);
        moveTo(frame);
        SDL_UnlockAudioDevice(device);
        heldFrames = frame;
    }

    void setPaused(bool pause) override {
        if (pause == paused) return;
        if (pause) {
            heldFrames = currentFrame();
            paused = true;
            SDL_PauseAudioDevice(device, 1);
        } else {
            // Whatever the device still held when it was paused is dropped with the seek's restart.
            SDL_LockAudioDevice(device);
            moveTo(heldFrames);
            SDL_UnlockAudioDevice(device);
            paused = false;
            SDL_PauseAudioDevice(device, 0);
        }
    }

    bool audible() const override { return true; }

private:
    static void fillCallback(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceClock*>(self)->fill(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    }

    // Runs on SDL's audio thread.
    void fill(float* out, int frameCount) {
        const long long total = sound.frames();
        const float* samples = sound.stereoSamples.data();
        for (int i = 0; i < frameCount; ++i) {
            if (cursor >= total && settings.loop && total > 0) cursor = 0;
            if (cursor < total) {
                out[2 * i] = samples[2 * cursor] * settings.leftGain;
                out[2 * i + 1] = samples[2 * cursor + 1] * settings.rightGain;
                ++cursor;
            } else {
                out[2 * i] = out[2 * i + 1] = 0.0f;
            }
        }
        std::lock_guard<std::mutex> hold(heardMutex);
        heard->deviceTook(frameCount, nowNanos());
    }

    // Frames from the start of the music, as heard: the frame of the latest seek plus what has been heard since.
    long long currentFrame() const {
        long long frame = 0;
        {
            std::lock_guard<std::mutex> hold(heardMutex);
            frame = seekFrame + heard->heardFrames(nowNanos());
        }
        if (settings.loop && sound.frames() > 0) frame %= sound.frames();
        return frame;
    }

    // Playback carries on from `frame`; called with the audio thread held off (or not yet started).
    void moveTo(long long frame) {
        const long long total = sound.frames();
        cursor = settings.loop && total > 0 ? frame % total : frame;
        seekFrame = frame;
        std::lock_guard<std::mutex> hold(heardMutex);
        heard->restart(nowNanos());
    }

    const DecodedSound& sound;
    SoundPlaySettings settings;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    long long cursor = 0;  // the audio thread's, or the main thread's while it holds the device lock
    long long seekFrame = 0;         // main thread only: where the latest seek (or the start) put playback
    bool paused = false;             // main thread only
    long long heldFrames = 0;        // main thread only: the position while paused
    // What the device has played since the latest seek: fed by the audio thread, read by the main thread.
    mutable std::mutex heardMutex;
    std::unique_ptr<HeardPositionEstimator> heard;
};
}  // namespace

std::unique_ptr<SoundClock> startDeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings) {
    auto clock = std::make_unique<DeviceClock>(sound, settings);
    if (!clock->open()) return nullptr;
    return clock;
}
