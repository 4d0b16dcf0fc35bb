// The end of the offscreen GL before the process exits: what is destroyed during exit() makes no GL call.
#include <gtest/gtest.h>

#include <epoxy/egl.h>

#include <cstdio>
#include <cstdlib>

#include "support/OffscreenTestSupport.h"
#include "toolkit/gl/ofFbo.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofTexture.h"

namespace {

// In a process of its own (a death test re-runs the suite's program), so that no GL function has been called
// before: epoxy looks a function up at its first call, and without a current context that lookup aborts, as a
// call into a driver that has torn itself down does. The window, a frame buffer and a texture are static, as the
// capture tool's window and the process-wide objects are, and are destroyed by exit() after the end.
void endThenExit() {
    static ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, 32, 24, OF_WINDOW);
    static ofFbo frameBuffer;
    frameBuffer.allocate(32, 24, GL_RGBA);
    static ofTexture texture;
    texture.allocate(8, 8, GL_RGB);
    if (!frameBuffer.isAllocated() || !texture.isAllocated()) std::exit(2);
    ofOffscreenContextEnd();
    const bool ended = eglGetCurrentContext() == EGL_NO_CONTEXT && !ofGraphicsReady() && !ofOffscreenContextCreate();
    std::fflush(stdout);
    std::exit(ended ? 0 : 3);
}

TEST(OffscreenContextEnd, ReleasesTheContextAndStaticGLObjectsDestroyedDuringExitCallNoGL) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endThenExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
