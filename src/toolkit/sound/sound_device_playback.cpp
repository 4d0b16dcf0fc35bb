// The music on a sound device: the audio thread's fill and the main thread's position, behind one mutex.
#include "toolkit/sound/sound_device_playback.h"

#include <algorithm>

namespace {
constexpr long long startWaitNanos = 1000000000;

// The first frame at or after millisecond `ms`: its position, rounded down to a millisecond, reads `ms` again.
long long firstFrameAtMS(long long ms, int sampleRate) { return (std::max(ms, 0LL) * sampleRate + 999) / 1000; }
}  // namespace

DevicePlayback::DevicePlayback(const DecodedSound& sound, const SoundPlaySettings& settings)
    : sound(sound), settings(settings), heard(sound.sampleRate) {}

void DevicePlayback::begin(long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    beganNanos = nanos;
    moveTo(firstFrameAtMS(settings.startMS, sound.sampleRate));
}

void DevicePlayback::fill(float* out, int frameCount, long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    if (removed) {
        // SDL's own buffer of a device it has given up: nobody hears it, and the music stays where it stands.
        std::fill(out, out + 2 * frameCount, 0.0f);
        return;
    }
    if (stalled) rejoin(nanos);
    heard.deviceTook(frameCount, nanos);
    if (firstFillNanos < 0) firstFillNanos = nanos;
    lastFillNanos = nanos;
    heldAtLastFill = static_cast<long long>(heard.framesHeld(nanos) * 1e9 / sound.sampleRate);
    const long long total = sound.frames();
    const float* samples = sound.stereoSamples.data();
    for (int i = 0; i < frameCount; ++i) {
        if (!paused && cursor >= total && settings.loop && total > 0) cursor = 0;
        if (!paused && cursor < total) {
            out[2 * i] = samples[2 * cursor] * settings.leftGain;
            out[2 * i + 1] = samples[2 * cursor + 1] * settings.rightGain;
            ++cursor;
        } else {
            out[2 * i] = out[2 * i + 1] = 0.0f;
        }
    }
}

// Music frames from the start, as heard: the mark's frame plus what the device has played past the mark.
long long DevicePlayback::heardMusicFrame(long long nanos) {
    if (paused) return heldFrame;
    if (stalled) return coastingFrame(nanos);
    long long frame = markFrame + std::max(0LL, heard.heardFrames(nanos) - markDeviceFrame);
    if (settings.loop && sound.frames() > 0) frame %= sound.frames();
    return frame;
}

// Music frames from the start while the device is stalled: from where the position stood, in real time.
long long DevicePlayback::coastingFrame(long long nanos) const {
    long long frame = coastFrame + std::max(0LL, nanos - coastNanos) * sound.sampleRate / 1000000000;
    if (settings.loop && sound.frames() > 0) frame %= sound.frames();
    return frame;
}

// Whether the device has been calling back for longer than a stall: it was playing, not only filling its buffer.
bool DevicePlayback::hasBeenPlaying() const {
    return firstFillNanos >= 0 && lastFillNanos - firstFillNanos >= stallNanos;
}

// Whether a device that goes quiet now is a stall: it had been playing, or it took more than a device that never
// started can take (a second's frames, as deviceNeverStarted counts).
bool DevicePlayback::mayStall() const {
    return !paused && !stalled && (hasBeenPlaying() || heard.framesTaken() >= sound.sampleRate);
}

void DevicePlayback::startCoasting(long long nanos) {
    coastFrame = heardMusicFrame(nanos);
    coastNanos = nanos;
    stalled = true;
    news.stalled = true;
}

// The device calls back at `nanos` after a stall: it is handed the music from the position as it stands (never
// before what was last reported), and the position follows what it plays from there.
void DevicePlayback::rejoin(long long nanos) {
    const long long frame = paused ? heldFrame : coastingFrame(std::max(nanos, lastAskedNanos));
    stalled = false;
    moveTo(frame);
    news.returned = true;
    news.rejoinedMS = frame * 1000 / sound.sampleRate;
}

long long DevicePlayback::positionMS(long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    lastAskedNanos = std::max(lastAskedNanos, nanos);
    if (mayStall() && nanos - lastFillNanos >= heldAtLastFill + stallNanos) startCoasting(nanos);
    return heardMusicFrame(nanos) * 1000 / sound.sampleRate;
}

// The next frame handed to the device is music frame `frame`.
void DevicePlayback::moveTo(long long frame) {
    const long long total = sound.frames();
    cursor = settings.loop && total > 0 ? frame % total : frame;
    markFrame = frame;
    markDeviceFrame = heard.framesTaken();
}

void DevicePlayback::seekMS(long long positionMS, long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    const long long frame = firstFrameAtMS(positionMS, sound.sampleRate);
    moveTo(frame);
    heldFrame = frame;
    coastFrame = frame;
    coastNanos = nanos;
}

void DevicePlayback::setPaused(bool pause, long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    if (pause == paused) return;
    if (pause) {
        heldFrame = heardMusicFrame(nanos);
        paused = true;
    } else {
        // The music carries on from the held position; what the device still holds is silence.
        paused = false;
        moveTo(heldFrame);
        coastFrame = heldFrame;
        coastNanos = nanos;
    }
}

bool DevicePlayback::deviceNeverStarted(long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    const long long quietSince = lastFillNanos < 0 ? beganNanos : lastFillNanos;
    return !removed && !hasBeenPlaying() && nanos - quietSince >= startWaitNanos &&
           heard.framesTaken() < sound.sampleRate;
}

void DevicePlayback::deviceStopped(long long nanos) {
    std::lock_guard<std::mutex> hold(mutex);
    if (removed) return;
    removed = true;
    if (stalled) return;  // already coasting, and told
    if (paused) {
        // Held where it is; carrying on coasts from there (setPaused).
        stalled = true;
        coastFrame = heldFrame;
        coastNanos = nanos;
        news.stalled = true;
        return;
    }
    startCoasting(nanos);
}

bool DevicePlayback::coasting() {
    std::lock_guard<std::mutex> hold(mutex);
    return stalled;
}

bool DevicePlayback::removedByDriver() {
    std::lock_guard<std::mutex> hold(mutex);
    return removed;
}

DevicePlayback::News DevicePlayback::takeNews() {
    std::lock_guard<std::mutex> hold(mutex);
    const News taken = news;
    news = News{};
    return taken;
}
