// Opening a web address in the user's browser, as the start-up dialog's address lines do.
//
// The address is handed to "xdg-open" as one argument of an argument vector (posix_spawnp, searched on PATH);
// no shell ever sees it, so quotes, semicolons or "$(...)" in an address are only characters. The helper
// runs on its own; the caller does not wait for it. Failure (no xdg-open, no browser) is not reported to
// the user: the function returns false and the dialog goes on.
#pragma once

#include <string>

bool openAddress(const std::string& address);
