/*
 * The start-up values come from a default ScriptState, so the globals and resetProcessState take
 * them from the same place.
 */
#include "app/ProcessState.h"

float scriptTime = ScriptState{}.scriptTime;
bool startPending = ScriptState{}.startPending;

ScriptState currentScriptState() { return {scriptTime, startPending, frameEffects}; }

void restoreScriptState(const ScriptState& state) {
    scriptTime = state.scriptTime;
    startPending = state.startPending;
    frameEffects = state.frameEffects;
}

void resetProcessState() { restoreScriptState(ScriptState{}); }
