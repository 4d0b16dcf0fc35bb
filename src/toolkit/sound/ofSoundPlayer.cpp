// The sound player: loads and decodes the music, then chooses the clock that plays it (sound_backend.h).
#include "toolkit/sound/ofSoundPlayer.h"

#include <climits>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileSignature.h"
#include "toolkit/utils/ofLog.h"

namespace {
ofSoundOutput soundOutput = ofSoundOutput::Device;

const DecodedSound noSound;

// The decoded music of `path`, shared with any player that still holds the same file unchanged (same identity,
// size and times); decoded anew otherwise. nullptr when it cannot be decoded.
std::shared_ptr<const DecodedSound> decodeShared(const std::string& path) {
    static std::string lastPath;
    static ofFileSignature lastSignature;
    static std::weak_ptr<const DecodedSound> lastSound;
    const ofFileSignature signature = ofGetFileSignature(path);
    if (signature.exists && path == lastPath && signature == lastSignature) {
        if (std::shared_ptr<const DecodedSound> held = lastSound.lock()) return held;
    }
    auto sound = std::make_shared<DecodedSound>();
    if (!decodeSoundFile(path, *sound)) return nullptr;
    lastPath = path;
    lastSignature = signature;
    lastSound = sound;
    return sound;
}
}  // namespace

struct ofSoundPlayer::Impl {
    std::shared_ptr<const DecodedSound> decoded;  // nullptr while nothing is loaded
    const DecodedSound& sound() const { return decoded ? *decoded : noSound; }
    bool loaded = false;
    float pan = 0.0f;
    float volume = 1.0f;
    bool loop = false;
    std::unique_ptr<SoundClock> clock;
    long long stoppedAtMS = 0;  // the position when stop was called
    bool paused = false;
};

void ofSoundSetOutput(ofSoundOutput output) { soundOutput = output; }
ofSoundOutput ofSoundGetOutput() { return soundOutput; }

ofSoundPlayer::ofSoundPlayer() : impl(std::make_unique<Impl>()) {}
ofSoundPlayer::~ofSoundPlayer() = default;

bool ofSoundPlayer::loadSound(const std::string& fileName, bool /*stream*/) {
    unloadSound();
    const std::string path = ofToDataPath(fileName);
    impl->decoded = decodeShared(path);
    if (!impl->decoded) {
        ofLog(OF_LOG_ERROR, "ofFmodSoundPlayer: Could not load sound file %s", path.c_str());
        return false;
    }
    impl->loaded = true;
    return true;
}

void ofSoundPlayer::unloadSound() {
    impl->clock.reset();
    impl->paused = false;
    impl->decoded.reset();
    impl->loaded = false;
    impl->stoppedAtMS = 0;
}

bool ofSoundPlayer::isLoaded() const { return impl->loaded; }

void ofSoundPlayer::setPan(float pan) { impl->pan = pan; }
void ofSoundPlayer::setVolume(float volume) { impl->volume = volume; }
void ofSoundPlayer::setLoop(bool loop) { impl->loop = loop; }

void ofSoundPlayer::play(int fromMS) {
    impl->clock.reset();
    impl->stoppedAtMS = 0;
    impl->paused = false;
    if (fromMS < 0) fromMS = 0;
    if (soundOutput == ofSoundOutput::Manual) {
        impl->clock = startManualClock();
        return;
    }
    if (impl->loaded) {
        SoundPlaySettings settings;
        panGains(impl->pan, settings.leftGain, settings.rightGain);
        settings.leftGain *= impl->volume;
        settings.rightGain *= impl->volume;
        settings.loop = impl->loop;
        settings.startMS = fromMS;
        impl->clock = startDeviceClock(impl->sound(), settings);
    }
    // No music, or no device: the show still needs a clock that runs.
    if (!impl->clock) impl->clock = startSilentClock(impl->loop ? impl->sound().durationSeconds() : 0.0, fromMS);
}

void ofSoundPlayer::stop() {
    impl->paused = false;
    if (!impl->clock) return;
    impl->stoppedAtMS = impl->clock->positionMS();
    impl->clock.reset();
}

void ofSoundPlayer::setPositionMS(int positionMS) {
    if (impl->clock) impl->clock->seekMS(positionMS < 0 ? 0 : positionMS);
}

void ofSoundPlayer::setPaused(bool paused) {
    if (!impl->clock) return;
    impl->clock->setPaused(paused);
    impl->paused = paused;
}

bool ofSoundPlayer::isPaused() const { return impl->paused; }

int ofSoundPlayer::getPositionMS() const {
    // The capture tool steps the manual clock whether or not the music has started.
    if (soundOutput == ofSoundOutput::Manual) return manualClockPositionMS();
    long long position = impl->clock ? impl->clock->positionMS() : impl->stoppedAtMS;
    return position > INT_MAX ? INT_MAX : static_cast<int>(position);
}

double ofSoundPlayer::getDurationSeconds() const { return impl->sound().durationSeconds(); }

bool ofSoundPlayer::isAudible() const { return impl->clock && impl->clock->audible(); }
