/*
 * Draws in 2D with fixed-function OpenGL, on a stack of render targets whose lowest entry is the
 * window. Entering a target saves the viewport and matrices of the one below and loads a view in
 * pixels; leaving it puts them back. The GL calls are made only while graphicsReady is set. During
 * a pause the target stack is still kept up and the last colour is held for later, while other
 * drawing and state calls are dropped. ofBeginWindowTarget has to come before any push, because
 * ofPopRenderTarget leaves the lowest entry in place.
 */
#include "toolkit/ofGraphics.h"

#include <epoxy/gl.h>

#include <cmath>

#include "toolkit/ofAppRunner.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofRenderTarget.h"
#include "toolkit/ofViewportPixels.h"

namespace {

// Depth of the clipping volume of both views; everything here is drawn at z = 0.
constexpr double viewDepth = 1024;

// One entry of the target stack. The saved fields are filled when another target is entered above
// this one, so they mean nothing for the topmost entry.
struct RenderTarget {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
    // What was in force when the target above this one was entered, restored when that one is left.
    GLint savedViewport[4] = {0, 0, 0, 0};
    GLfloat savedProjection[16] = {};
    GLfloat savedModelview[16] = {};
};

constexpr int maxTargets = 8;
// Entry 0 is the window and entry targetCount - 1 the target being drawn to, so at most seven
// frame buffers can be nested above the window.
RenderTarget targets[maxTargets];
int targetCount = 0;
bool graphicsReady = false;

// The toolkit's background colour before the application sets one.
int background[4] = {200, 200, 200, 255};

// The drawing colour set while no context was current (drawing paused), applied when drawing resumes.
unsigned char heldColour[4] = {255, 255, 255, 255};
bool colourHeld = false;

// Makes one unit one pixel, with y downward for the window and upward for a frame buffer.
// Modelview is left as the current matrix mode, which ofPushMatrix, ofTranslate and ofScale rely
// on since they never select one.
void loadView(int w, int h, bool rowZeroAtTop) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (rowZeroAtTop)
        glOrtho(0, w, h, 0, -viewDepth, viewDepth);
    else
        glOrtho(0, w, 0, h, -viewDepth, viewDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Unit circle of the filled disc, computed once: the toolkit's default resolution of 20 segments.
constexpr int circleSegments = 20;
// Point i lies at i * 18 degrees: point 0 is (1, 0) and point 5 is (0, 1), up to rounding.
struct UnitCircle {
    float xy[circleSegments][2];
    UnitCircle() {
        for (int i = 0; i < circleSegments; ++i) {
            double angle = 2 * M_PI * i / circleSegments;
            xy[i][0] = static_cast<float>(std::cos(angle));
            xy[i][1] = static_cast<float>(std::sin(angle));
        }
    }
};
const UnitCircle unitCircle;

}  // namespace

bool ofGraphicsReady() { return graphicsReady; }
void ofSetGraphicsReady(bool ready) { graphicsReady = ready; }

// Only the outermost pause forgets an earlier held colour; an inner one must keep what was set
// since the outer pause began.
ofDrawingPause::ofDrawingPause() : wasReady(graphicsReady) {
    graphicsReady = false;
    if (wasReady) colourHeld = false;
}

// A pause inside another leaves the held colour to the outer one, which applies it.
ofDrawingPause::~ofDrawingPause() {
    graphicsReady = wasReady;
    if (!graphicsReady) return;
    if (colourHeld) glColor4ub(heldColour[0], heldColour[1], heldColour[2], heldColour[3]);
    colourHeld = false;
}

// Restarts the stack with the window alone, dropping any targets still entered. The size is
// recorded even during a pause, so ofCurrentTargetHeight stays right.
void ofBeginWindowTarget(unsigned int framebuffer, int w, int h) {
    targetCount = 1;
    targets[0].framebuffer = framebuffer;
    targets[0].width = w;
    targets[0].height = h;
    if (!graphicsReady) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    loadView(w, h, true);
}

bool ofPushRenderTarget(unsigned int framebuffer, int w, int h) {
    // On false nothing was entered, so the caller must not pop: that would leave the target below
    // instead.
    if (targetCount >= maxTargets) {
        ofLog(OF_LOG_ERROR, "ofFbo: too many frame buffers entered at once (%d)", targetCount);
        return false;
    }
    if (targetCount > 0 && graphicsReady) {
        RenderTarget& below = targets[targetCount - 1];
        glGetIntegerv(GL_VIEWPORT, below.savedViewport);
        glGetFloatv(GL_PROJECTION_MATRIX, below.savedProjection);
        glGetFloatv(GL_MODELVIEW_MATRIX, below.savedModelview);
    }
    // The entry is added during a pause too, so that the matching pop finds its own target.
    RenderTarget& entered = targets[targetCount++];
    entered.framebuffer = framebuffer;
    entered.width = w;
    entered.height = h;
    if (!graphicsReady) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    loadView(w, h, false);
    return true;
}

void ofPopRenderTarget() {
    // The window's entry is never popped.
    if (targetCount <= 1) return;
    --targetCount;
    if (!graphicsReady) return;
    // After the decrement this is the target underneath, whose saved fields were filled when the
    // one just left was entered.
    const RenderTarget& restored = targets[targetCount - 1];
    glBindFramebuffer(GL_FRAMEBUFFER, restored.framebuffer);
    glViewport(restored.savedViewport[0], restored.savedViewport[1], restored.savedViewport[2],
               restored.savedViewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(restored.savedProjection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(restored.savedModelview);
}

// Before any target is begun, the window's own height stands in.
int ofCurrentTargetHeight() { return targetCount > 0 ? targets[targetCount - 1].height : ofGetHeight(); }

void ofBackground(int grey) { ofBackground(grey, grey, grey, 255); }

// Only remembers the colour for ofGetBackground; nothing is cleared here.
void ofBackground(int r, int g, int b, int a) {
    background[0] = r;
    background[1] = g;
    background[2] = b;
    background[3] = a;
}

void ofGetBackground(int& r, int& g, int& b, int& a) {
    r = background[0];
    g = background[1];
    b = background[2];
    a = background[3];
}

void ofClear(int r, int g, int b, int a) {
    if (!graphicsReady) return;
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofEnableBlendMode(ofBlendMode mode) {
    if (!graphicsReady) return;
    if (mode == OF_BLENDMODE_DISABLED) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Every mode other than OF_BLENDMODE_DISABLED adds light: the source is scaled by its alpha
    // and the destination kept whole. For example, 0.5 at alpha 0.5 over 0.25 gives 0.5, and sums
    // above 1 are clamped in an ordinary fixed-point buffer.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void ofDisableBlendMode() {
    if (graphicsReady) glDisable(GL_BLEND);
}

void ofSetColor(int r, int g, int b, int a) {
    // The casts keep the low eight bits, so components belong in 0 to 255; 256 would turn into 0.
    const GLubyte rgba[4] = {static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b),
                             static_cast<GLubyte>(a)};
    if (graphicsReady) {
        glColor4ubv(rgba);
        return;
    }
    for (int i = 0; i < 4; ++i) heldColour[i] = rgba[i];
    colourHeld = true;
}

void ofSetColor(int grey) { ofSetColor(grey, grey, grey, 255); }

void ofSetLineWidth(float width) {
    if (graphicsReady) glLineWidth(width);
}

void ofViewport(float x, float y, float w, float h) {
    if (!graphicsReady) return;
    const ofPixelRect view = ofViewportPixels(x, y, w, h, static_cast<float>(ofCurrentTargetHeight()));
    glViewport(view.x, view.y, view.w, view.h);
}

void ofPushMatrix() {
    if (graphicsReady) glPushMatrix();
}

void ofPopMatrix() {
    if (graphicsReady) glPopMatrix();
}

void ofTranslate(float x, float y, float z) {
    if (graphicsReady) glTranslatef(x, y, z);
}

void ofTranslate(const ofVec3f& offset) { ofTranslate(offset.x, offset.y, offset.z); }

void ofScale(float x, float y, float z) {
    if (graphicsReady) glScalef(x, y, z);
}

void ofDrawPolyline(const ofVec3f* points, size_t count, bool closed) {
    // A line needs two points; fewer draw nothing.
    if (!graphicsReady || points == nullptr || count < 2) return;
    static_assert(sizeof(ofVec3f) == 3 * sizeof(float), "points are drawn straight from the array");
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL reads the caller's array during glDrawArrays, so it only has to live until this call
    // returns.
    glVertexPointer(3, GL_FLOAT, sizeof(ofVec3f), points);
    glDrawArrays(closed ? GL_LINE_LOOP : GL_LINE_STRIP, 0, static_cast<GLsizei>(count));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ofCircle(float x, float y, float radius) {
    if (!graphicsReady) return;
    float fan[circleSegments + 2][2];
    fan[0][0] = x;
    fan[0][1] = y;
    // The centre and 21 rim points make 22 vertices. The last step, i = 20, wraps round to unit
    // point 0 and closes the disc.
    for (int i = 0; i <= circleSegments; ++i) {
        const float* unit = unitCircle.xy[i % circleSegments];
        fan[i + 1][0] = x + radius * unit[0];
        fan[i + 1][1] = y + radius * unit[1];
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, fan);
    glDrawArrays(GL_TRIANGLE_FAN, 0, circleSegments + 2);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// With no window the size is 0 rather than an error.
int ofGetWidth() {
    ofAppBaseWindow* window = ofGetWindow();
    return window ? window->getWidth() : 0;
}

int ofGetHeight() {
    ofAppBaseWindow* window = ofGetWindow();
    return window ? window->getHeight() : 0;
}
