// ofLaunchBrowser: opens a web address with the system's default handler, as the start-up dialog's address
// lines do.
//
// The address reaches the handler as one whole argument, never through a shell, so quotes, semicolons or
// "$(...)" in an address are only characters. On Linux the handler is "xdg-open", started with an argument
// vector (posix_spawnp, searched on PATH; launch_browser_posix.cpp); on Windows it is the shell's "open" verb
// (ShellExecuteW, the address converted from UTF-8; launch_browser_windows.cpp). The handler runs on its own; the caller
// does not wait for it. Failure (no handler, no browser) is not shown to the user: the call returns false and
// the caller goes on.
#pragma once

#include <string>

bool ofLaunchBrowser(const std::string& address);
