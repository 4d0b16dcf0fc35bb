// StillRun: one still of the show in the page's canvas, stepped the way lumaret-capture --still steps it.
//
// The music clock is the manual one. After set-up frame 0 is drawn at 0 ms, then one update and one frame per
// 1/60 s of script time in whole milliseconds (k * 1000 / 60), each without its picture (ofDrawingPause), until
// the still's own time, whose frame is drawn: the random numbers and the script's state are those of the capture
// tool's run. All of it happens at once, inside the call.
#pragma once

class ofAppWebWindow;

// Draws the still at `stillMS` into a 960 by 720 drawing buffer that the page can read back. False when the show
// ended before that time or there is no WebGL 2.
bool runStill(ofAppWebWindow& window, long long stillMS);
