// ScriptClock: the moments that the production's script clock can show. Each update reads the music position
// in whole milliseconds and divides it by 1000 as 32-bit floats, so only those values are ever tested; a gap
// between two scenes that no such value falls into is never seen.
#pragma once

// The clock's value at `milliseconds` (0 up to INT_MAX).
float scriptClockTime(long long milliseconds);
// The first value the clock shows at or after `t` seconds; 0 for t at or below 0, infinity past the clock's range.
float firstScriptClockTimeFrom(float t);
