// The program's own process-wide state: the script clock. The show itself (font, images, markers, scenes, shader
// programs and the settings of config.xml) is a ShowContent that the application owns; the process-wide content
// names point into it.
#pragma once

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

// Puts the script clock and the frame effects back to their start-up values (for tests and tools that run
// several apps).
void resetProcessState();
