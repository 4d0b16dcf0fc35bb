// Windows: there is no offscreen window; only a window's context will do.
#include "toolkit/app/ofHeadlessContext.h"
#include "toolkit/gl/ofRenderTarget.h"

bool ofHeadlessContextCurrent() { return ofGraphicsReady(); }
