// The browser's window backend: a WebGL 2 context on the page's canvas, the animation frames as the main loop,
// keys through html5.h.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofAppWebWindow.h"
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
    const int code = keyCode(event->key);
    if (code == 0) return EM_FALSE;  // the browser's own keys (F11, reload...) keep working
    int modifiers = 0;
    if (event->shiftKey) modifiers |= OF_KEY_MODIFIER_SHIFT;
    if (event->ctrlKey) modifiers |= OF_KEY_MODIFIER_CONTROL;
    if (event->altKey) modifiers |= OF_KEY_MODIFIER_ALT;
    static_cast<ofAppWebWindow*>(window)->keyDown(code, modifiers);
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

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* window) {
    static_cast<ofAppWebWindow*>(window)->followPageSize();
    return EM_FALSE;
}

void listen(ofAppWebWindow* window, bool on) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, on ? &onKeyDown : nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, window, EM_FALSE,
                                             on ? &onFullscreenChange : nullptr);
    fullscreenSeen = false;
}
}  // namespace

void ofAppWebWindow::setupOpenGL(int w, int h, ofWindowMode mode) {
    followsPage = mode == OF_FULLSCREEN;
    if (context == 0) {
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
            ofLog(OF_LOG_FATAL_ERROR, "ofAppWebWindow: this browser gives no WebGL 2 context; the show needs WebGL 2");
            return;
        }
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &onResize);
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
    exitStatus = 0;
    drawn = 0;
    listen(this, true);
    if (!ofRunnerSetup(app)) return 0;  // ended during set-up: onExit has scheduled the end
    app.windowResized(width, height);
    emscripten_set_main_loop_arg([](void* window) { static_cast<ofAppWebWindow*>(window)->frame(); }, this, 0, EM_FALSE);
    return 0;
}

void ofAppWebWindow::frame() {
    if (!running) return;
    ofRunnerDraw();
    ++drawn;
    ofRunnerUpdate();  // an end of the run comes through onExit
}

void ofAppWebWindow::keyDown(int key, int modifiers) {
    if (!running) return;
    if (key == 27) {
        ofExit(0);
        return;
    }
    ofRunnerKeyPressed(key, modifiers);
}

void ofAppWebWindow::leaveRun() {
    if (running) ofExit(0);
}

bool ofAppWebWindow::onExit(int status) {
    if (!running) return true;
    running = false;
    exitStatus = status;
    emscripten_cancel_main_loop();
    listen(this, false);
    // The app that called ofExit is still on the stack: whatever follows the run happens after this task.
    emscripten_async_call([](void* window) { static_cast<ofAppWebWindow*>(window)->finishRun(); }, this, 0);
    return true;
}

void ofAppWebWindow::finishRun() {
    ofRunnerFinish();
    ofRunnerReleaseApp();
    if (endHandler) endHandler(exitStatus);
}

void ofAppWebWindow::setWindowTitle(const char* title) { emscripten_set_window_title(title ? title : ""); }
