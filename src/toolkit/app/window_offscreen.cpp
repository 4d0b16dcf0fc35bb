// Offscreen window backend: EGL surfaceless context and a frame buffer that stands for the window.
#include <epoxy/egl.h>
#include "toolkit/gl/ofGL.h"

#include <cstdlib>
#include <cstring>

#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/utils/ofLog.h"

namespace {
// Runs an app without a visible window, on a GL context that has no surface. The context is
// created once per process and shared through the two variables here, while each window draws into
// a frame buffer of its own. setupOpenGL must come before runApp, which drives set-up, updates and
// draws through the ofRunner functions and lets an optional driver stop the run or skip pictures.
// readPixels then copies the frame buffer out, top row first.
EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;

bool createContext() {
    // Software rendering gives the same pixels on every machine and needs no GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The last argument of 0 keeps a value already in the environment, so a caller can still
    // choose another driver. Both variables must be set before the display is opened, as the
    // driver is picked then.
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        ofLog(OF_LOG_FATAL_ERROR, "Offscreen window: EGL has no surfaceless platform");
        return false;
    }
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        ofLog(OF_LOG_FATAL_ERROR, "Offscreen window: could not open the surfaceless EGL display (0x%x)", eglGetError());
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        ofLog(OF_LOG_FATAL_ERROR, "Offscreen window: EGL offers no desktop OpenGL");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    // A compatibility-profile context: the toolkit's programs and the show's shaders are GLSL 1.20, drawn from
    // vertex buffers and vertex array objects (GL 3.0).
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    // With no matching config the context is made without one. That is enough here, because it is
    // made current with no surface and never draws to one.
    context = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                               contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        ofLog(OF_LOG_FATAL_ERROR, "Offscreen window: could not create a GL context (0x%x)", eglGetError());
        context = EGL_NO_CONTEXT;
        return false;
    }
    return true;
}
}  // namespace

bool ofOffscreenContextCreate() {
    // The static runs createContext once, so a failure is remembered and not tried again. After
    // ofOffscreenContextEnd the second test makes this return false: the context is not made anew.
    static const bool created = createContext();
    return created && context != EGL_NO_CONTEXT;
}

void ofOffscreenContextEnd() {
    // Cleared before the context goes, so that objects released later, such as an ofFbo, forget
    // their GL names instead of calling GL without a context.
    ofSetGraphicsReady(false);
    if (display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    context = EGL_NO_CONTEXT;
}

ofAppOffscreenWindow::~ofAppOffscreenWindow() {
    // Once the context has been destroyed, its frame buffers and renderbuffers went with it, and
    // no GL call may be made.
    if (context == EGL_NO_CONTEXT) return;
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (colourRenderbuffer != 0) glDeleteRenderbuffers(1, &colourRenderbuffer);
}

void ofAppOffscreenWindow::setupOpenGL(int w, int h, ofWindowMode) {
    if (!ofOffscreenContextCreate()) std::exit(1);
    // The names are made on the first call only; a later call gives the same renderbuffer new
    // storage of the new size.
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colourRenderbuffer);
    }
    width = w;
    height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colourRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Left bound on return: without a surface there is no default frame buffer to draw into.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRenderbuffer);
    rowScratch.resize(static_cast<size_t>(w) * 3);
}

int ofAppOffscreenWindow::runApp(ofBaseApp& app) {
    framesDrawn = 0;
    if (ofRunnerSetup(app)) {
        // A negative maxFrames means no limit. Frame 0 is drawn straight after set-up with no
        // update before it, so maxFrames = 3 gives draw, update, draw, update, draw. A break comes
        // before framesDrawn is set, so stopping ahead of frame 2 leaves it at 2.
        for (int frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
            if (frame > 0) {
                if (frameDriver != nullptr && !frameDriver->beforeUpdate(frame)) break;
                if (!ofRunnerUpdate()) break;
            }
            if (frameDriver == nullptr || frameDriver->wantsPicture(frame)) {
                ofRunnerDraw();
            } else {
                // The app's draw code still runs for an unwanted picture, so whatever state it
                // advances stays in step; the pause lasts for this block only.
                ofDrawingPause pause;
                ofRunnerDraw();
            }
            framesDrawn = frame + 1;
            if (frameDriver != nullptr) frameDriver->frameDrawn(frame);
        }
    }
    // A run stopped by maxFrames or by the driver has no exit status of its own and reports 0.
    int status = ofRunnerHasEnded() ? ofRunnerExitStatus() : 0;
    ofRunnerFinish();
    return status;
}

bool ofAppOffscreenWindow::onExit(int) { return true; }

// The caller's buffer must hold width * height * 3 bytes; it is left untouched when setupOpenGL
// has not made the frame buffer.
void ofAppOffscreenWindow::readPixels(unsigned char* rgb) {
    if (framebuffer == 0) return;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows must follow each other without padding: at a width of 5 a row is 15 bytes, which GL's
    // default alignment of 4 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL hands the bottom row first; the window's top row comes first in the result.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Swaps rows from the outside in: a height of 4 swaps 0 with 3 and 1 with 2, and with a height
    // of 5 row 2 stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = rgb + rowBytes * static_cast<size_t>(top);
        unsigned char* b = rgb + rowBytes * static_cast<size_t>(bottom);
        std::memcpy(rowScratch.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, rowScratch.data(), rowBytes);
    }
}

std::vector<unsigned char> ofAppOffscreenWindow::readPixels() {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    readPixels(rgb.data());
    return rgb;
}
