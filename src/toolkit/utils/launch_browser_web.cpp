// ofLaunchBrowser in the browser: the address opens in a new tab, apart from the show's page.
#include <emscripten/emscripten.h>

#include "toolkit/utils/ofLaunchBrowser.h"

// noopener gives the new page no hold on this one; the browser then tells nothing back (open returns null even
// when the tab opened), so the call cannot see a blocked pop-up and reports that it asked.
EM_JS(void, lumaret_open_tab, (const char* address), {
    globalThis.open(UTF8ToString(address), "_blank", "noopener");
});

bool ofLaunchBrowser(const std::string& address) {
    lumaret_open_tab(address.c_str());
    return true;
}
