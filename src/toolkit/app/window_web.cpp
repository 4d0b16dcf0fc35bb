// The browser's window backend: a WebGL 2 context on the page's canvas, the animation frames as the main loop,
// keys through html5.h, and the context's loss and return.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofAppWebWindow.h"
#include "toolkit/gl/ofGL.h"
#include "toolkit/gl/ofRenderer.h"
#include "toolkit/utils/ofLog.h"

namespace {
constexpr const char* canvas = "#canvas";

// The OF_KEY_ code (or character code) of a DOM key name; 0 for keys the app is not told about.
int keyCode(const char* key) {
    if (std::strlen(key) == 1) return static_cast<unsigned char>(key[0]);
    struct Named {
        const char* name;
        int code;
    };
    static constexpr Named named[] = {
        {"Escape", 27},           {"Enter", 13},          {"Backspace", 8},           {"Tab", 9},
        {"ArrowLeft", OF_KEY_LEFT}, {"ArrowUp", OF_KEY_UP}, {"ArrowRight", OF_KEY_RIGHT}, {"ArrowDown", OF_KEY_DOWN},
        {"PageUp", OF_KEY_PAGE_UP}, {"PageDown", OF_KEY_PAGE_DOWN}, {"Home", OF_KEY_HOME}, {"End", OF_KEY_END},
    };
    for (const Named& entry : named)
        if (std::strcmp(key, entry.name) == 0) return entry.code;
    return 0;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* window) {
    // The show takes no combination with Ctrl, Cmd or Alt: those are the browser's (reload, find, the address
    // bar, switching tabs), as are the keys the show is not told about (F5, F11...).
    if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;
    const int code = keyCode(event->key);
    if (code == 0) return EM_FALSE;
    static_cast<ofAppWebWindow*>(window)->keyDown(code, event->shiftKey ? OF_KEY_MODIFIER_SHIFT : 0);
    return EM_TRUE;
}

// The browser keeps Escape to itself in full screen and leaves full screen instead: for the show that is Escape.
bool fullscreenSeen = false;
EM_BOOL onFullscreenChange(int, const EmscriptenFullscreenChangeEvent* event, void* window) {
    if (event->isFullscreen) {
        fullscreenSeen = true;
    } else if (fullscreenSeen) {
        fullscreenSeen = false;
        static_cast<ofAppWebWindow*>(window)->leaveRun();
    }
    return EM_FALSE;
}

// Returning true keeps the default from happening on loss, which tells the browser the page wants the context
// back.
EM_BOOL onContextLost(int, const void*, void* window) {
    static_cast<ofAppWebWindow*>(window)->graphicsChanged(true);
    return EM_TRUE;
}
EM_BOOL onContextRestored(int, const void*, void* window) {
    static_cast<ofAppWebWindow*>(window)->graphicsChanged(false);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* window) {
    static_cast<ofAppWebWindow*>(window)->followPageSize();
    return EM_FALSE;
}

// A change of the device pixel ratio without a change of size (the window dragged to a denser screen, the page
// zoomed) fires no resize: the page watches the resolution itself and tells the window that follows it.
ofAppWebWindow* resolutionWatcher = nullptr;
EM_JS(void, lumaret_watch_resolution, (), {
    const watch = () => {
        matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
            Module._lumaret_window_resolution_changed();
            watch();
        }, {once: true});
    };
    watch();
});

void listen(ofAppWebWindow* window, bool on) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, on ? &onKeyDown : nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, window, EM_FALSE,
                                             on ? &onFullscreenChange : nullptr);
    fullscreenSeen = false;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumaret_window_resolution_changed() {
    if (resolutionWatcher) resolutionWatcher->followPageSize();
}

bool ofAppWebWindow::createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the page never shows through the picture
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // the scene's own buffer is multisampled; the canvas takes copies only
    attributes.preserveDrawingBuffer = preserveDrawingBuffer ? EM_TRUE : EM_FALSE;
    context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, &onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, &onContextRestored);
    return true;
}

void ofAppWebWindow::setupOpenGL(int w, int h, ofWindowMode mode) {
    followsPage = mode == OF_FULLSCREEN;
    if (context == 0) {
        if (!createContext()) {
            ofLog(OF_LOG_FATAL_ERROR, "ofAppWebWindow: this browser gives no WebGL 2 context; the show needs WebGL 2");
            return;
        }
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &onResize);
        if (!resolutionWatcher) lumaret_watch_resolution();
        resolutionWatcher = this;
    }
    emscripten_webgl_make_context_current(context);
    if (followsPage) {
        followPageSize();
    } else {
        emscripten_set_canvas_element_size(canvas, w, h);
        width = w;
        height = h;
    }
}

void ofAppWebWindow::graphicsChanged(bool lost) {
    if (lost) {
        // Whatever GL the toolkit holds went with the context; the app's own goes with the ended run.
        ofRendererForgetResources();
        if (graphicsHandler) graphicsHandler(true);
        leaveRun(RunEnd::GraphicsLost);
        return;
    } else {
        // The canvas hands out the same context, empty: registered again, so that what emscripten knew of the
        // old one (its objects, extensions) is started afresh.
        emscripten_webgl_destroy_context(context);
        context = 0;
        if (!createContext()) ofLog(OF_LOG_ERROR, "ofAppWebWindow: the WebGL 2 context came back but cannot be used");
        else while (glGetError() != GL_NO_ERROR) {}
    }
    if (graphicsHandler) graphicsHandler(lost);
}

void ofAppWebWindow::followPageSize() {
    if (!followsPage) return;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(cssWidth * ratio + 0.5), h = static_cast<int>(cssHeight * ratio + 0.5);
    if (w <= 0 || h <= 0 || (w == width && h == height)) return;
    emscripten_set_canvas_element_size(canvas, w, h);
    width = w;
    height = h;
}

int ofAppWebWindow::runApp(ofBaseApp& app) {
    if (context == 0) return 1;
    running = true;
    runEnd = RunEnd::ByShow;
    drawn = 0;
    listen(this, true);
    if (!ofRunnerSetup(app)) return 0;  // ended during set-up: onExit has scheduled the end
    app.windowResized(width, height);
    emscripten_set_main_loop_arg([](void* window) { static_cast<ofAppWebWindow*>(window)->frame(); }, this, 0, EM_FALSE);
    return 0;
}

// Update, then draw, as the desktop's frame is: the picture shows the script time of this very frame, not the one
// before it (a frame's time behind the music, and a hidden tab's last frame shown again on its return).
void ofAppWebWindow::frame() {
    if (!running) return;
    ofRunnerUpdate();  // an end of the run comes through onExit
    if (!running) return;
    ofRunnerDraw();
    ++drawn;
}

void ofAppWebWindow::keyDown(int key, int modifiers) {
    if (!running) return;
    if (key == 27) {
        leaveRun(RunEnd::ByViewer);
        return;
    }
    ofRunnerKeyPressed(key, modifiers);
}

void ofAppWebWindow::leaveRun(RunEnd how) {
    if (!running) return;
    runEnd = how;
    ofExit(0);
}

bool ofAppWebWindow::onExit(int status) {
    if (!running) return true;
    running = false;
    (void)status;  // always 0: every way out of the show is a clean one
    emscripten_cancel_main_loop();
    listen(this, false);
    // The app that called ofExit is still on the stack: whatever follows the run happens after this task.
    emscripten_async_call([](void* window) { static_cast<ofAppWebWindow*>(window)->finishRun(); }, this, 0);
    return true;
}

void ofAppWebWindow::finishRun() {
    ofRunnerFinish();
    ofRunnerReleaseApp();
    // Back to the page's background, so that nothing of the last frame stays behind what follows.
    if (context != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const RunEnd how = runEnd;
    runEnd = RunEnd::ByShow;
    if (endHandler) endHandler(how);
}

void ofAppWebWindow::setWindowTitle(const char* title) { emscripten_set_window_title(title ? title : ""); }
