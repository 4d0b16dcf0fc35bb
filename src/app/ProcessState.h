// The program's own process-wide state: the script clock and the application settings of config.xml.
// The content stores (vectorFont, imageLibrary, markerSet, sceneList, dashedLineShader, frameEffects) are
// declared beside their classes; testApp::setup creates them and they live until the process ends.
#pragma once

#include <string>

#include "timeline/FrameEffects.h"

extern float scriptTime;    // seconds: the music position read by the latest update
extern bool startPending;   // the next update starts the music instead of reading its position

// The script clock and the frame effects as one value, with their start-up values: held aside and put back
// whole by a tool that runs a second show in the same process.
struct ScriptState {
    float scriptTime = 0;
    bool startPending = true;
    FrameEffects frameEffects;
};
ScriptState currentScriptState();
void restoreScriptState(const ScriptState& state);

// Application settings (config.xml "appSettings"), with their start-up values.
extern std::string audioFilename;
extern float backgroundBrightness;
extern float backgroundNoiseBrightness;
extern float borderBrightness;

// Puts the application settings above back to their start-up values.
void resetSettings();

// Puts the script clock, the settings and the frame effects back to their start-up values (for tests that run
// several apps).
void resetProcessState();
