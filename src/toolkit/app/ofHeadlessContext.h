// ofHeadlessContext: a GL context for a tool's work that shows nothing (compiling the show's shaders to check them).
//
// The window's context once a window is set up; before that, or in a program without a window, the headless
// context that the offscreen window draws with (EGL on Mesa's surfaceless platform, software rendering), made
// current on the calling thread for the rest of the process. Failure: false where there is none (a Windows program
// without a window; a machine without EGL, which the offscreen window logs).
#pragma once

bool ofHeadlessContextCurrent();
