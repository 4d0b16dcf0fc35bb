// The browser's sound: the page decodes the music (decodeAudioData) and plays it through Web Audio.
//
// The position is what is heard: the audio context's time less its output latency, counted from the context time
// at which playback began. The context's time moves in the steps of its audio thread; between two steps the
// position moves on with the page's clock (performance.now) by at most one step's worth, and never backwards, so
// the picture moves evenly. Until the music is decoded and the context runs, the position stays where playback
// begins; an audio context that has not run a second after play (a browser that blocks sound, no output device)
// is given up with the desktop's line, and the show goes on the silent clock from the start. Music the browser
// cannot decode is reported once, as on the desktop, and the show goes on the silent clock from there.
// A context that stops once the music plays (the browser suspends it: another tab or app takes the sound) is a
// device that stopped taking sound, under the desktop's rule: after DevicePlayback::stallNanos without its time
// moving the position runs on in real time, with the desktop's line, and when its time moves again the music
// rejoins the show where it stands, with the desktop's line for a device that plays again.
// The page's side lives in globalThis.lumaretSound.
#include <emscripten/emscripten.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "toolkit/sound/ofSoundPageAudio.h"
#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_device_news.h"
#include "toolkit/sound/sound_device_playback.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"

// The page's sound state, made on first use: one audio context, the decoded buffers and the playing clocks by id.
EM_JS(void, lumaret_sound_init, (), {
    if (globalThis.lumaretSound) return;
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    globalThis.lumaretSound = {
        context: Context ? new Context() : null,
        buffers: new Map(),
        clocks: new Map(),
        nextId: 1,
        // Seconds of the music being heard now, by the context's clock, or null before anything is heard.
        heardSeconds(clock) {
            const context = this.context;
            const raw = context.currentTime - (context.outputLatency || 0) - clock.zero;
            const now = performance.now() / 1000;
            if (raw !== clock.lastRaw) {
                clock.step = Math.max(0.005, Math.min(0.1, Math.abs(raw - clock.lastRaw)));
                clock.lastRaw = raw;
                clock.rawAt = now;
                if (clock.firstRawAt === null) clock.firstRawAt = now;
            }
            const estimate = raw + Math.min(now - clock.rawAt, clock.step);
            clock.shown = Math.max(clock.shown, estimate);
            return clock.shown;
        },
        begin(clock) {
            const context = this.context;
            const source = context.createBufferSource();
            source.buffer = clock.entry.buffer;
            source.loop = clock.loop;
            const splitter = context.createChannelSplitter(2);
            const merger = context.createChannelMerger(2);
            const left = context.createGain();
            const right = context.createGain();
            left.gain.value = clock.gainLeft;
            right.gain.value = clock.gainRight;
            source.connect(splitter);
            splitter.connect(left, 0);
            splitter.connect(right, source.buffer.numberOfChannels > 1 ? 1 : 0);
            left.connect(merger, 0, 0);
            right.connect(merger, 0, 1);
            merger.connect(context.destination);
            // A little ahead, so that the first sample is placed exactly where the position counts from.
            const when = context.currentTime + 0.05;
            const offset = clock.startSeconds;
            source.start(when, clock.loop ? offset % source.buffer.duration : offset);
            clock.source = source;
            clock.zero = when - offset;
            clock.lastRaw = -Infinity;
            clock.rawAt = 0;
            clock.firstRawAt = null;
            clock.step = 0.005;
            clock.shown = offset;
            clock.state = "playing";
        },
        end(clock) {
            if (clock.source) {
                try { clock.source.stop(); } catch (e) {}
                clock.source.disconnect();
                clock.source = null;
            }
        },
    };
});

// Creates the audio context if there is none yet and resumes it: inside the viewer's gesture, where browsers
// allow sound to start.
EM_JS(void, lumaret_sound_wake, (), {
    lumaret_sound_init();
    const context = globalThis.lumaretSound.context;
    if (context) context.resume().catch(() => {});  // harmless when it already runs
});

// Hands a copy of the file's bytes to the page to decode; the buffer's id, or 0 when the page has no Web Audio.
EM_JS(int, lumaret_sound_decode, (const unsigned char* bytes, int length), {
    lumaret_sound_init();
    const sound = globalThis.lumaretSound;
    if (!sound.context) return 0;
    const id = sound.nextId++;
    const entry = {buffer: null, failed: false};
    sound.context.decodeAudioData(HEAPU8.slice(bytes, bytes + length).buffer)
        .then((buffer) => { entry.buffer = buffer; }, () => { entry.failed = true; });
    sound.buffers.set(id, entry);
    return id;
});

// Starts playing buffer `buffer` from `startMS` as soon as it is decoded and the context runs; the clock's id.
EM_JS(int, lumaret_sound_play, (int buffer, double startMS, float gainLeft, float gainRight, int loop), {
    const sound = globalThis.lumaretSound;
    const id = sound.nextId++;
    sound.clocks.set(id, {entry: sound.buffers.get(buffer), startSeconds: startMS / 1000, gainLeft, gainRight,
                          loop: !!loop, state: "waiting", source: null, playedAt: performance.now()});
    // Allowed once the page has had the user's click ("Demo"); harmless when it already runs. Refused, the
    // context stays suspended and the clock waits at the start.
    sound.context.resume().catch(() => {});
    return id;
});

// Milliseconds heard of clock `id`; -1 once the music turned out not to decode, -2 once the audio context has not
// run for a second after play (the clock is then done).
EM_JS(double, lumaret_sound_position, (int id), {
    const sound = globalThis.lumaretSound;
    const clock = sound.clocks.get(id);
    if (clock.state === "waiting") {
        if (clock.entry.failed) {
            clock.state = "failed";
            return -1;
        }
        if (sound.context.state !== "running" && !clock.contextRan && performance.now() - clock.playedAt >= 1000) {
            clock.state = "failed";
            return -2;
        }
        if (sound.context.state === "running") clock.contextRan = true;
        if (!clock.entry.buffer || sound.context.state !== "running") return clock.startSeconds * 1000;
        sound.begin(clock);
    }
    if (clock.state !== "playing") return -1;
    let seconds = Math.max(sound.heardSeconds(clock), clock.startSeconds);
    if (clock.loop) seconds %= clock.entry.buffer.duration;
    // What was read, beside the audio as heard at that moment: the page's tests compare the two.
    clock.lastRead = {positionMS: seconds * 1000, heardSeconds: sound.context.currentTime - (sound.context.outputLatency || 0)};
    return seconds * 1000;
});

// What the page knows of the flow of clock `id`'s sound, into facts[0..2]: the context's time (seconds), the
// milliseconds since that time last moved while the clock played, and the milliseconds it moved for since the
// clock began playing; the last two are -1 while the clock does not play.
EM_JS(void, lumaret_sound_flow, (int id, double* facts), {
    const sound = globalThis.lumaretSound;
    const clock = sound.clocks.get(id);
    const playing = clock.state === "playing" && clock.firstRawAt !== null;
    const now = performance.now() / 1000;  // seconds, as heardSeconds keeps its times
    HEAPF64[facts >> 3] = sound.context.currentTime;
    HEAPF64[(facts >> 3) + 1] = playing ? (now - clock.rawAt) * 1000 : -1;
    HEAPF64[(facts >> 3) + 2] = playing ? (clock.rawAt - clock.firstRawAt) * 1000 : -1;
});

// Stops clock `id` and carries on from `startMS` (when `play` is true) or holds (false).
EM_JS(void, lumaret_sound_restart, (int id, double startMS, int play), {
    const sound = globalThis.lumaretSound;
    const clock = sound.clocks.get(id);
    if (clock.state === "failed") return;
    sound.end(clock);
    clock.startSeconds = startMS / 1000;
    clock.state = play ? "waiting" : "held";
});

EM_JS(void, lumaret_sound_stop, (int id), {
    const sound = globalThis.lumaretSound;
    const clock = sound.clocks.get(id);
    if (clock) sound.end(clock);
    sound.clocks.delete(id);
});

namespace {
// The file of each buffer handed to the page, for the message when it does not decode.
std::map<int, std::string> bufferFiles;
constexpr const char* deviceName = "Web Audio";
constexpr double stallMS = DevicePlayback::stallNanos / 1e6;

long long nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

class PageClock : public SoundClock {
public:
    PageClock(const DecodedSound& sound, const SoundPlaySettings& settings)
        : file(bufferFiles[sound.pageBuffer]),
          loopMS(static_cast<long long>(sound.durationSeconds() * 1000)),
          loop(settings.loop),
          id(lumaret_sound_play(sound.pageBuffer, static_cast<double>(settings.startMS), settings.leftGain,
                                settings.rightGain, settings.loop ? 1 : 0)) {}
    ~PageClock() override { lumaret_sound_stop(id); }

    long long positionMS() const override {
        if (fallback) return fallback->positionMS();
        if (paused) return heldMS;
        if (stalled) return coastOrRejoin();
        const double position = lumaret_sound_position(id);
        if (position >= 0) {
            lastMS = static_cast<long long>(position);
            watchForStall();
            return lastMS;
        }
        if (position == -2) {
            // The browser never let the sound run: said once per page, in the desktop's words for a device that
            // plays nothing.
            logDeviceNeverStartedOnce(deviceName);
        } else {
            // The page could not decode the music: said once, in the words of a music file that does not load on
            // the desktop.
            ofLog(OF_LOG_ERROR, "ofFmodSoundPlayer: Could not load sound file %s", file.c_str());
        }
        // The show goes on in silence from where it stands.
        fallback = startSilentClock(0.0, lastMS);
        return lastMS;
    }

    void seekMS(long long positionMS) override {
        if (fallback) return fallback->seekMS(positionMS);
        heldMS = positionMS;
        if (stalled) {
            coastMS = lastMS = positionMS;
            coastNanos = nowNanos();
            return;
        }
        lumaret_sound_restart(id, static_cast<double>(positionMS), paused ? 0 : 1);
    }

    void setPaused(bool pause) override {
        if (fallback) return fallback->setPaused(pause);
        if (pause == paused) return;
        if (pause) heldMS = positionMS();
        paused = pause;
        if (stalled) {
            coastMS = heldMS;
            coastNanos = nowNanos();
            return;
        }
        lumaret_sound_restart(id, static_cast<double>(heldMS), pause ? 0 : 1);
    }

    bool audible() const override { return !fallback && !stalled; }

private:
    struct Flow {
        double contextSeconds;
        double stillMS;   // since the context's time last moved while playing; -1 when not playing
        double playedMS;  // how long it moved since playing began; -1 when not playing
    };
    Flow flow() const {
        double facts[3];
        lumaret_sound_flow(id, facts);
        return {facts[0], facts[1], facts[2]};
    }

    // The desktop's rule for a device that stops taking sound: a context that has played for longer than a stall
    // and whose time then stands still as long (suspended by the browser) is left: its music stops, and the
    // position runs on from where it stood in real time.
    void watchForStall() const {
        const Flow now = flow();
        if (now.playedMS < stallMS || now.stillMS < stallMS) return;
        stalled = true;
        stalledAtSeconds = now.contextSeconds;
        coastMS = lastMS;
        coastNanos = nowNanos();
        lumaret_sound_restart(id, static_cast<double>(coastMS), 0);
        logDeviceStalled(deviceName);
    }

    // While stalled: the position in real time from where it stood; once the context's time moves again, the
    // music carries on from there.
    long long coastOrRejoin() const {
        lastMS = coastMS + (nowNanos() - coastNanos) / 1000000;
        if (loop && loopMS > 0) lastMS %= loopMS;
        if (flow().contextSeconds == stalledAtSeconds) return lastMS;
        stalled = false;
        lumaret_sound_restart(id, static_cast<double>(lastMS), 1);
        logDeviceReturned(deviceName, lastMS);
        return lastMS;
    }

    std::string file;
    long long loopMS;
    bool loop;
    int id;
    bool paused = false;
    long long heldMS = 0;
    mutable long long lastMS = 0;
    mutable std::unique_ptr<SoundClock> fallback;
    // The context stopped taking sound: the position coasts from `coastMS` at `coastNanos` until its time, which
    // stood at `stalledAtSeconds`, moves again.
    mutable bool stalled = false;
    mutable double stalledAtSeconds = 0;
    mutable long long coastMS = 0;
    mutable long long coastNanos = 0;
};
}  // namespace

bool decodeSoundFile(const std::string& path, DecodedSound& sound) {
    sound = DecodedSound{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(ofPathFromUtf8(path), error)) return false;
    std::ifstream file(ofPathFromUtf8(path), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) return false;
    sound.pageBuffer = lumaret_sound_decode(bytes.data(), static_cast<int>(bytes.size()));
    if (sound.pageBuffer == 0) return false;
    bufferFiles[sound.pageBuffer] = path;
    return true;
}

std::unique_ptr<SoundClock> startDeviceClock(const DecodedSound& sound, const SoundPlaySettings& settings) {
    if (sound.pageBuffer == 0) return nullptr;
    return std::make_unique<PageClock>(sound, settings);
}

void quietSoundDriverMessages() {}

void ofSoundWakePageAudio() { lumaret_sound_wake(); }
