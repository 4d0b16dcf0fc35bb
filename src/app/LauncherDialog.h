// The start-up dialog: "Demo" or "Die", and whether to run full screen. On Linux it is an FLTK window on X11
// (LauncherDialog_fltk.cpp), on Windows a Win32 dialog built from an in-memory template (LauncherDialog_windows.cpp).
//
// Use: openLauncherDisplay once; when it succeeds, runLauncher. The dialog is borderless, modal, kept above
// other windows and centred on the screen; it runs its own event loop and is gone when runLauncher returns.
// Its reactions are those of LauncherModel; clicks on an address line open it (ofLaunchBrowser).
#pragma once

#include "app/LauncherModel.h"

// Linux: connects to the X display that DISPLAY names; false when there is none to connect to. Windows: always
// true (the desktop is always there).
bool openLauncherDisplay();

// Shows the dialog with its check box set from choice.fullscreen and waits until it closes; then writes both
// answers back into `choice` (start is true only for "Demo" or Enter). Needs openLauncherDisplay first.
void runLauncher(LauncherChoice& choice);
