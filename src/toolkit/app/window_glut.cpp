// GLUT window backend: freeglut window and main loop, frame pacing by sleeping. The GL context is freeglut's
// (GLX on Linux, WGL on Windows); only the swap interval differs between the two (window_swap.h).
#include "toolkit/gl/ofGL.h"
// epoxy's headers come first: they stand in for GL/gl.h, which freeglut would otherwise pull in.
#include <GL/freeglut.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/app/ofAppGlutWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/app/ofFramePacer.h"
#include "toolkit/app/window_swap.h"
#include "toolkit/utils/ofLog.h"
#include "toolkit/utils/ofSleep.h"

namespace {
using Clock = std::chrono::steady_clock;

ofAppGlutWindow* activeWindow = nullptr;
ofBaseApp* activeApp = nullptr;

// Every frame is followed by a sleep to the pacer's due time, with or without vertical sync.
ofFramePacer pacer;

// Whether the window can be seen, as the window system last told: freeglut calls the display function only
// then. A hidden (unmapped, minimised) or fully covered window gets no display calls at all.
bool windowSeen = true;
// When the last frame step (drawn or not) ended.
Clock::time_point lastStep{};
// A window said to be seen that still gets no display call for this long is stepped without drawing as well,
// whatever the window system reported.
constexpr auto displayStall = std::chrono::milliseconds(250);

// The start of a frame, drawn or not: the script reads its clock (and may end the program).
void updateStep() {
    if (!ofRunnerUpdate()) ofRunnerEndProcess(ofRunnerExitStatus());
}

// The end of a frame, drawn or not: the loop sleeps until the next one is due.
void finishStep() {
    ofSleepUntil(pacer.frameDone(Clock::now()));
    lastStep = Clock::now();
}

// Update, then draw: the picture shows the clock as read in this frame, after the sleep, not the reading from
// before it (which would trail the music by a whole frame when it appears).
void onDisplay() {
    updateStep();
    ofRunnerDraw();
    glutSwapBuffers();
    finishStep();
}

// A window that is not drawn still runs the show: the clock, update and the end of the script go on at the
// frame rate, and the loop sleeps between steps instead of asking for displays that never come.
void onIdle() {
    if (windowSeen && Clock::now() - lastStep < displayStall) {
        glutPostRedisplay();
        return;
    }
    updateStep();
    finishStep();
}

void onWindowStatus(int state) {
    const bool seen = state != GLUT_HIDDEN && state != GLUT_FULLY_COVERED;
    if (seen && !windowSeen) lastStep = Clock::now();  // give the display its chance before the stall rule
    windowSeen = seen;
}

void onReshape(int w, int h) {
    if (activeApp) activeApp->windowResized(w, h);
}

// The modifiers held during the current keyboard callback (GLUT answers only there).
int heldModifiers() {
    const int glut = glutGetModifiers();
    int modifiers = 0;
    if (glut & GLUT_ACTIVE_SHIFT) modifiers |= OF_KEY_MODIFIER_SHIFT;
    if (glut & GLUT_ACTIVE_CTRL) modifiers |= OF_KEY_MODIFIER_CONTROL;
    if (glut & GLUT_ACTIVE_ALT) modifiers |= OF_KEY_MODIFIER_ALT;
    return modifiers;
}

void onKey(unsigned char key, int, int) {
    if (key == 27) {
        ofExit(0);
        return;
    }
    ofRunnerKeyPressed(key, heldModifiers());
}

// Keys without a character; the ones the toolkit has no code for are not passed on.
void onSpecialKey(int key, int, int) {
    int code = 0;
    switch (key) {
        case GLUT_KEY_LEFT: code = OF_KEY_LEFT; break;
        case GLUT_KEY_UP: code = OF_KEY_UP; break;
        case GLUT_KEY_RIGHT: code = OF_KEY_RIGHT; break;
        case GLUT_KEY_DOWN: code = OF_KEY_DOWN; break;
        case GLUT_KEY_PAGE_UP: code = OF_KEY_PAGE_UP; break;
        case GLUT_KEY_PAGE_DOWN: code = OF_KEY_PAGE_DOWN; break;
        case GLUT_KEY_HOME: code = OF_KEY_HOME; break;
        case GLUT_KEY_END: code = OF_KEY_END; break;
        default: return;
    }
    ofRunnerKeyPressed(code, heldModifiers());
}

// Buttons held now (bit n: button n), so that a drag can name its button; GLUT's motion callback does not.
unsigned heldButtons = 0;

int lowestHeldButton() {
    for (int button = 0; button < 3; ++button)
        if (heldButtons & (1u << button)) return button;
    return 0;
}

// GLUT's left, middle and right buttons are the toolkit's 0, 1 and 2; an X server without a wheel callback hands
// the wheel over as buttons 3 to 6 (up, down, left, right), one press per notch.
void onMouse(int button, int state, int x, int y) {
    const int modifiers = heldModifiers();
    if (button >= 3 && button <= 6) {
        if (state != GLUT_DOWN) return;
        const float scrollY = button == 3 ? 1.0f : button == 4 ? -1.0f : 0.0f;
        const float scrollX = button == 5 ? -1.0f : button == 6 ? 1.0f : 0.0f;
        ofRunnerMouseScrolled(x, y, scrollX, scrollY, modifiers);
        return;
    }
    if (button < 0 || button > 2) return;
    if (state == GLUT_DOWN) {
        heldButtons |= 1u << button;
        ofRunnerMousePressed(x, y, button, modifiers);
    } else {
        heldButtons &= ~(1u << button);
        ofRunnerMouseReleased(x, y, button, modifiers);
    }
}

// freeglut's wheel callback: wheel 0 is the vertical one, direction +1 a notch up.
void onWheel(int wheel, int direction, int x, int y) {
    const float notch = static_cast<float>(direction);
    ofRunnerMouseScrolled(x, y, wheel == 0 ? 0.0f : notch, wheel == 0 ? notch : 0.0f, heldModifiers());
}

void onDrag(int x, int y) { ofRunnerMouseDragged(x, y, lowestHeldButton()); }

void onMove(int x, int y) { ofRunnerMouseMoved(x, y); }

// The window was closed (by the window manager's close request): the process ends at once.
void onClose() { ofRunnerEndProcess(0); }

void onGlutError(const char* format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    ofLog(OF_LOG_FATAL_ERROR, "ofAppGlutWindow: %s", message);
    // freeglut carries on after a user error handler returns, with nothing valid to carry on with.
    std::exit(1);
}

void onGlutWarning(const char* format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    ofLog(OF_LOG_WARNING, "ofAppGlutWindow: %s", message);
}
}  // namespace

void ofAppGlutWindow::setupOpenGL(int w, int h, ofWindowMode mode) {
    int argc = 1;
    char programName[] = "lumaret";
    char* argv[] = {programName, nullptr};
    glutInitErrorFunc(&onGlutError);
    glutInitWarningFunc(&onGlutWarning);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH);
    if (mode == OF_FULLSCREEN) {
        // The desktop's own resolution: the window grows to the screen, the display mode stays as it is.
        w = glutGet(GLUT_SCREEN_WIDTH);
        h = glutGet(GLUT_SCREEN_HEIGHT);
        glutInitWindowPosition(0, 0);
    }
    glutInitWindowSize(w, h);
    glutCreateWindow(title.c_str());
    if (mode == OF_FULLSCREEN) {
        glutFullScreen();
        cursorHidden = true;
    }
    width = w;
    height = h;
    windowCreated = true;
    activeWindow = this;
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCloseFunc(&onClose);
    glutReshapeFunc([](int rw, int rh) {
        if (activeWindow) {
            activeWindow->width = rw;
            activeWindow->height = rh;
        }
        onReshape(rw, rh);
    });
    if (cursorHidden) glutSetCursor(GLUT_CURSOR_NONE);
    applyVerticalSync();
}

int ofAppGlutWindow::runApp(ofBaseApp& app) {
    activeApp = &app;
    if (!ofRunnerSetup(app)) ofRunnerEndProcess(ofRunnerExitStatus());
    glutDisplayFunc(&onDisplay);
    glutIdleFunc(&onIdle);
    glutKeyboardFunc(&onKey);
    glutWindowStatusFunc(&onWindowStatus);
    glutSpecialFunc(&onSpecialKey);
    glutMouseFunc(&onMouse);
    glutMouseWheelFunc(&onWheel);
    glutMotionFunc(&onDrag);
    glutPassiveMotionFunc(&onMove);
    pacer.restart();  // set-up may have taken a while
    lastStep = Clock::now();
    glutMainLoop();
    // Only a window closed under GLUT_ACTION_GLUTMAINLOOP_RETURNS comes back here; onClose has ended the
    // process before that, so this is not reached in practice.
    ofRunnerEndProcess(0);
}

void ofAppGlutWindow::setWindowTitle(const char* newTitle) {
    title = newTitle ? newTitle : "";
    if (windowCreated) glutSetWindowTitle(title.c_str());
}

void ofAppGlutWindow::setVerticalSync(bool on) {
    verticalSync = on;
    if (windowCreated) applyVerticalSync();
}

void ofAppGlutWindow::setFrameRate(float framesPerSecond) { pacer.setFrameRate(framesPerSecond); }

void ofAppGlutWindow::hideCursor() {
    cursorHidden = true;
    if (windowCreated) glutSetCursor(GLUT_CURSOR_NONE);
}

void ofAppGlutWindow::applyVerticalSync() {
    swapControl = ofSetSwapInterval(verticalSync ? 1 : 0);
    if (*swapControl) {
        ofLog(OF_LOG_VERBOSE, "ofAppGlutWindow: vertical sync %s through %s", verticalSync ? "on" : "off", swapControl);
    } else {
        ofLog(OF_LOG_VERBOSE, "ofAppGlutWindow: no swap control advertised; frames are paced by sleeping only");
    }
}
