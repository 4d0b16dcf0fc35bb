#include "app/ProcessState.h"

float scriptTime = ScriptState{}.scriptTime;
bool startPending = ScriptState{}.startPending;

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

ScriptState currentScriptState() { return {scriptTime, startPending, frameEffects}; }

void restoreScriptState(const ScriptState& state) {
    scriptTime = state.scriptTime;
    startPending = state.startPending;
    frameEffects = state.frameEffects;
}

void resetProcessState() {
    restoreScriptState(ScriptState{});
    resetSettings();
}
