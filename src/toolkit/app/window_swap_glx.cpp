// Swap interval through GLX (Linux).
#include <epoxy/glx.h>

#include "toolkit/app/window_swap.h"

const char* ofSetSwapInterval(int interval) {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return "";
    const int screen = DefaultScreen(display);
    // A GLX function the server does not advertise must not be called (it aborts), so ask first.
    if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control")) {
        glXSwapIntervalEXT(display, drawable, interval);
        return "GLX_EXT_swap_control";
    }
    if (epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control")) {
        glXSwapIntervalMESA(static_cast<unsigned int>(interval));
        return "GLX_MESA_swap_control";
    }
    if (epoxy_has_glx_extension(display, screen, "GLX_SGI_swap_control")) {
        // The SGI extension cannot turn sync off (an interval of 0 is an error); leave it as it is then.
        if (interval > 0) glXSwapIntervalSGI(interval);
        return "GLX_SGI_swap_control";
    }
    return "";
}
