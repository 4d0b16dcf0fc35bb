// Placeholder until the sound backends land: only the manual clock is served.
#include "toolkit/ofSoundPlayer.h"

namespace {
// Shared by all players in the process, as is the manual position.
ofSoundOutput soundOutput = ofSoundOutput::Device;
int manualPositionMS = 0;
}  // namespace

struct ofSoundPlayer::Impl {};

void ofSoundSetOutput(ofSoundOutput output) { soundOutput = output; }
ofSoundOutput ofSoundGetOutput() { return soundOutput; }
// The position is stored whichever output is chosen, and shows once that is Manual.
void ofSoundSetManualPositionMS(int positionMS) { manualPositionMS = positionMS; }

ofSoundPlayer::ofSoundPlayer() = default;
ofSoundPlayer::~ofSoundPlayer() = default;
// Fails for every name without logging, so isLoaded stays false.
bool ofSoundPlayer::loadSound(const std::string&, bool) { return false; }
void ofSoundPlayer::unloadSound() {}
bool ofSoundPlayer::isLoaded() const { return false; }
void ofSoundPlayer::setPan(float) {}
void ofSoundPlayer::setVolume(float) {}
void ofSoundPlayer::setLoop(bool) {}
void ofSoundPlayer::play() {}
void ofSoundPlayer::stop() {}
// On Manual this follows the set position even if play was never called; on Device it stays 0.
int ofSoundPlayer::getPositionMS() const { return soundOutput == ofSoundOutput::Manual ? manualPositionMS : 0; }
double ofSoundPlayer::getDurationSeconds() const { return 0; }
