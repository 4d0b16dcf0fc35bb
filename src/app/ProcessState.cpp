#include "app/ProcessState.h"

#include "timeline/FrameEffects.h"

float scriptTime = 0;
bool startPending = true;

std::string audioFilename = "audio/music.mp3";
float backgroundBrightness = 0;
float backgroundNoiseBrightness = 0.1f;
float borderBrightness = 0.1f;

void resetSettings() {
    audioFilename = "audio/music.mp3";
    backgroundBrightness = 0;
    backgroundNoiseBrightness = 0.1f;
    borderBrightness = 0.1f;
}

void resetProcessState() {
    scriptTime = 0;
    startPending = true;
    resetSettings();
    frameEffects = FrameEffects{};
}
