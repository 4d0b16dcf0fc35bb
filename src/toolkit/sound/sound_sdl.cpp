// The device clock: the music played through SDL2's audio subsystem (nothing else of SDL is started).
//
// The music and its position as heard are the DevicePlayback's (sound_device_playback.h); this file opens the
// device and hands SDL's audio callback to it. A device that takes nothing in the second after play is given
// up with one notice line, and the show carries on on the silent clock. A device that stalls, stops or is
// removed later is told in one line, the show runs on without it, and one more line tells when it plays again (a
// removed one never does: SDL 2 only goes on calling back into a buffer of its own).
// The device is closed on a thread of its own, waited for a moment only while it was playing: a device whose audio
// thread is stuck in its driver is left to the operating system, so that Escape, the script's end and a reload never
// wait on it. While one is stuck no other device is opened (each would hold one of SDL's sixteen device slots and
// two threads for good): the show plays without sound until the stuck one lets go.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_device_news.h"
#include "toolkit/sound/sound_device_playback.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofProcessEnd.h"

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
// Each device clock holds the subsystem once. One whose device was let go stuck cannot let the subsystem go (that
// closes every device and waits for each); its close, once it is done after all, leaves the stop owed, and the
// next start pays it on this thread, so that SDL picks its driver afresh once no device holds it.
std::atomic<int> owedSubsystemStops{0};

bool initAudioSubsystem() {
    for (; owedSubsystemStops > 0; --owedSubsystemStops) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

// What SDL's audio thread reaches through the callback: the clock's playback while the clock lives, nothing once
// it is closing, so that a callback that comes late, from a device whose closing was not waited for, plays
// silence instead of music that may be gone.
struct CallbackLink {
    std::mutex mutex;
    DevicePlayback* playback = nullptr;
};

// How long closing a device that was playing is waited for. A device that closes at all does so in a few of its
// periods.
constexpr auto closeWait = std::chrono::milliseconds(250);

// Closes that have not returned yet: devices let go while their audio thread was stuck in the driver.
std::atomic<int> closesPending{0};

// Closes `device` on a thread of its own and waits `closeWait` for it at most, or not at all unless `waitAMoment`
// (a device that has stopped taking sound is stuck in its driver: its close would only make the caller wait).
// SDL's close waits for the device's audio thread, which a driver can hold forever (a write into a pipe that nobody
// reads, a device that hangs). Not waiting longer is safe: the callback reaches nothing of ours any more (the link is
// emptied first, and it is freed only after the close), the device only ever played sound, so nothing is lost with
// it, and at exit the operating system ends the stuck thread and releases the device with the process (the end of
// the process is told not to wait for what the driver holds, ofProcessEnd.h). Until the close returns,
// closesPending counts it. Then lets the audio subsystem go, when `subsystemStarted` (at once when the device closed
// in time, else through owedSubsystemStops).
void closeWithoutWaitingLong(SDL_AudioDeviceID device, CallbackLink* link, bool subsystemStarted, bool waitAMoment) {
    if (device == 0) {  // never opened: nothing calls back
        delete link;
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(link->mutex);
        link->playback = nullptr;
    }
    struct Closing {
        std::mutex mutex;
        std::condition_variable done;
        bool closed = false;
        bool letGo = false;
    };
    auto closing = std::make_shared<Closing>();
    ++closesPending;
    std::thread([device, link, closing, subsystemStarted] {
        SDL_CloseAudioDevice(device);
        delete link;
        std::lock_guard<std::mutex> hold(closing->mutex);
        closing->closed = true;
        if (closing->letGo && subsystemStarted) ++owedSubsystemStops;
        --closesPending;
        closing->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> wait(closing->mutex);
    const auto waitFor = waitAMoment ? closeWait : std::chrono::milliseconds(0);
    if (closing->done.wait_for(wait, waitFor, [&] { return closing->closed; })) {
        if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    closing->letGo = true;
    ofLeftStuckAtExit();
}

// Whether a device let go stuck still holds its slot: no other is opened then. Told once each time it happens.
bool aDeviceIsStuck() {
    static bool told = false;
    if (closesPending == 0) {
        told = false;
        return false;
    }
    if (!told) {
        told = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        ofLog(OF_LOG_NOTICE, "ofSoundPlayer: the sound device (%s) is stuck in its driver; the show plays without sound "
              "until it lets go", driver ? driver : "?");
    }
    return true;
}

class DeviceClock : public SoundClock {
public:
    DeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings)
        : sound(sound), settings(settings), playback(sound, settings), link(new CallbackLink) {
        link->playback = &playback;
    }

    ~DeviceClock() override {
        // A device that plays closes in a few periods; one that stopped taking sound (or never began) is held by its
        // driver, unless SDL has given it up (removed: its audio thread only sleeps then).
        const bool playing = !silent && !playback.coasting();
        closeWithoutWaitingLong(device, link, subsystemStarted, playing || playback.removedByDriver());
    }

    // Opens the default device in the music's sample rate (SDL converts if the hardware differs) and starts it.
    // False while a device let go before is stuck in the driver.
    bool open() {
        if (aDeviceIsStuck()) return false;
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
        wanted.userdata = link;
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
            if (!playback.deviceNeverStarted(now)) {
                // A device that its driver reports gone (unplugged, taken away) is a stall from now on.
                if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) playback.deviceStopped(now);
                const long long position = playback.positionMS(now);
                tellNews();
                return position;
            }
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

    bool audible() const override { return !silent && !playback.coasting(); }

private:
    static void fillCallback(void* userdata, Uint8* stream, int bytes) {
        const long long now = nowNanos();
        auto* link = static_cast<CallbackLink*>(userdata);
        std::lock_guard<std::mutex> hold(link->mutex);
        if (link->playback) link->playback->fill(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), now);
        else std::memset(stream, 0, size_t(bytes));
    }

    static const char* driverName() {
        const char* driver = SDL_GetCurrentAudioDriver();
        return driver ? driver : "?";
    }

    // One line when the device stalls, one when it plays again.
    void tellNews() const {
        const DevicePlayback::News news = playback.takeNews();
        if (news.stalled) logDeviceStalled(driverName());
        if (news.returned) logDeviceReturned(driverName(), news.rejoinedMS);
    }

    // A device that has not begun to play a second after play will not: the show carries on from where it
    // stands on the silent clock. The device is only paused here; the destructor closes it.
    void goSilent(long long now) const {
        const long long standing = playback.positionMS(now);
        SDL_PauseAudioDevice(device, 1);
        logDeviceNeverStartedOnce(driverName());
        silent = startSilentClock(settings.loop ? sound.durationSeconds() : 0.0, standing);
        if (paused) silent->setPaused(true);
    }

    const DecodedSound& sound;
    SoundPlaySettings settings;
    SDL_AudioDeviceID device = 0;
    bool subsystemStarted = false;
    // Reading the position may give the device up (positionMS is const to callers): these change then.
    mutable DevicePlayback playback;
    mutable std::unique_ptr<SoundClock> silent;  // the silent clock that took over from a device that never started
    bool paused = false;
    CallbackLink* link;  // freed by the close, once SDL's audio thread is done with it
};
}  // namespace

std::unique_ptr<SoundClock> startDeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings) {
    auto clock = std::make_unique<DeviceClock>(sound, settings);
    if (!clock->open()) return nullptr;
    return clock;
}
