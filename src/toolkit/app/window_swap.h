// Inside the GLUT window backend: the swap interval of the current GL context, set through the window
// system's swap-control extension (GLX on Linux: window_swap_glx.cpp; WGL on Windows: window_swap_wgl.cpp).
#pragma once

// Asks for `interval` (0: no vertical sync, 1: one frame per refresh) through the first swap-control
// extension the window system advertises, and returns that extension's name; "" when there is none (frames
// are then paced by sleeping only) or no current context. An extension that cannot turn sync off is left as
// it is for an interval of 0.
const char* ofSetSwapInterval(int interval);
