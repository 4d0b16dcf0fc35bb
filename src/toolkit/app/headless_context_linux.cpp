// Linux: the window's context, or the offscreen window's EGL context.
#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofHeadlessContext.h"
#include "toolkit/gl/ofRenderTarget.h"

bool ofHeadlessContextCurrent() { return ofGraphicsReady() || ofOffscreenContextCreate(); }
