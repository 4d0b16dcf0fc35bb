// FrameGrid: the frame clock of a capture. Frame k of a run at `fps` frames a second lies at k * 1000 / fps
// milliseconds of script time (whole milliseconds, truncated), frame 0 at 0. Pure arithmetic.
#pragma once

// The time of the first frame at or after `ms` (0 for times before 0).
long long firstGridFrameMS(int fps, long long ms);

// How many frames lie at or after firstMS and at or before lastMS; 0 when none does.
long gridFramesBetween(int fps, long long firstMS, long long lastMS);
