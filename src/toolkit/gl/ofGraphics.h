// ofGraphics: renderer state and drawing primitives on the current OpenGL context.
//
// Units: stage or window pixels for positions and sizes; colour channels 0 to 255. The current render target
// is the window or the frame buffer entered last (ofFbo::begin); its view puts point (x, y) on pixel (x, y),
// y counted from the target's top row. Everything here needs a current GL context (window or offscreen runner)
// and draws nothing without one, nor while drawing is paused (ofDrawingPause); nothing reports failure.
#pragma once

#include <cstddef>

#include "toolkit/utils/ofVec.h"

enum ofBlendMode {
    OF_BLENDMODE_DISABLED,
    OF_BLENDMODE_ADD,    // result = source * source alpha + destination, colour and alpha alike
    OF_BLENDMODE_ALPHA,  // result = source * source alpha + destination * (1 - source alpha)
};

// Background colour that the runner clears the window to before every draw.
void ofBackground(int grey);
void ofBackground(int r, int g, int b, int a = 255);
void ofGetBackground(int& r, int& g, int& b, int& a);

// Clears the current render target to the colour (channels 0 to 255).
void ofClear(int r, int g, int b, int a);

void ofEnableBlendMode(ofBlendMode mode);
void ofDisableBlendMode();

// Current drawing colour, channels 0 to 255.
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(int grey);

// Width of the lines drawn from now on, in units of the view they are drawn in (1 at first): on a buffer whose
// view covers more pixels than units (ofFbo::begin with a view size), a width of 1 is that many pixels wide. A
// line of any width but exactly one pixel is drawn as triangles (the same picture on every GL, whose own wide
// lines are not to be relied on), anti-aliased where the target is multisampled.
void ofSetLineWidth(float width);

// Viewport of the current target with y measured from its top edge, in units of its view: the GL viewport becomes
// (x p, targetHeight - (y + h) p, w p, h p), each value truncated toward zero, p the target's pixels per unit
// (1 for the window, and for a buffer that was entered with its own pixels as its view).
void ofViewport(float x, float y, float w, float h);

// Transform stack of the current view (32 deep: a push beyond is ignored, as is a pop of the last).
void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0);
void ofTranslate(const ofVec3f& offset);
void ofScale(float x, float y, float z = 1);

// One draw over stored points: a line strip, or a line loop when `closed`. With `texCoords` (one per point) the
// active shader reads them as its first texture coordinate (gl_MultiTexCoord0).
void ofDrawPolyline(const ofVec3f* points, size_t count, bool closed);
void ofDrawPolyline(const ofVec3f* points, const ofVec2f* texCoords, size_t count, bool closed);

// One draw of many pieces of one colour: separate line segments (two points each), or filled triangles (three
// corners each), so that a picture of a thousand bars costs a few draws instead of a thousand.
void ofDrawLines(const ofVec3f* points, size_t count);
void ofDrawTriangles(const ofVec3f* corners, size_t count);

// Filled circle at the default resolution.
void ofCircle(float x, float y, float radius);

// Filled rectangle with its top-left corner at (x, y).
void ofRect(float x, float y, float w, float h);

// The rectangle with texture coordinates (s0, t0) at its corner (x, y) to (s1, t1) at (x + w, y + h), for the
// active shader to read (a frame buffer pass draws its whole target this way).
void ofDrawTexturedRect(float x, float y, float w, float h, float s0, float t0, float s1, float t1);

// Waits until everything drawn so far has been drawn (for timing a frame's cost; a stall otherwise).
void ofFinish();

// Size in pixels of the window (or of the offscreen runner's output).
int ofGetWidth();
int ofGetHeight();

// Pauses drawing while it lives: the calls of this header, ofShader, ofTexture and ofFbo then neither draw nor
// touch the GL state, as before a window exists, so an application's draw can run for everything but its pixels
// (the random numbers a shaken camera draws, the frame's effect values). The drawing colour last set during the
// pause is applied when it ends, so the state left behind is the one a drawn frame leaves.
class ofDrawingPause {
public:
    // Whether drawing is paused now (or no context is ready): what is made then (frame buffers) is not made.
    static bool active();

    ofDrawingPause();
    ~ofDrawingPause();
    ofDrawingPause(const ofDrawingPause&) = delete;
    ofDrawingPause& operator=(const ofDrawingPause&) = delete;

private:
    bool wasReady;
};
