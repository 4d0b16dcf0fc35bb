// The start-up dialog on FLTK: "Demo" or "Die", and whether to run full screen.
//
// Use: openLauncherDisplay once; when it succeeds, runLauncher. The dialog is borderless, modal, kept above
// other windows and centred on the screen; it runs its own event loop and is gone when runLauncher returns.
// Its reactions are those of LauncherModel; clicks on an address line open it (LinkOpener.h).
#pragma once

#include "app/LauncherModel.h"

// Connects to the X display that DISPLAY names. Returns false when there is none to connect to.
bool openLauncherDisplay();

// Shows the dialog with its check box set from choice.fullscreen and waits until it closes; then writes both
// answers back into `choice` (start is true only for "Demo" or Enter). Needs openLauncherDisplay first.
void runLauncher(LauncherChoice& choice);
