// Swap interval through WGL (Windows).
#include <epoxy/wgl.h>

#include "toolkit/app/window_swap.h"

const char* ofSetSwapInterval(int interval) {
    HDC device = wglGetCurrentDC();
    if (device == nullptr) return "";
    // WGL extensions are per device context; an unadvertised entry point must not be called.
    if (epoxy_has_wgl_extension(device, "WGL_EXT_swap_control")) {
        wglSwapIntervalEXT(interval);
        return "WGL_EXT_swap_control";
    }
    return "";
}
