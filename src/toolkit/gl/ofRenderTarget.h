// ofRenderTarget: the stack of render targets behind ofGraphics, ofFbo and the runner (toolkit-internal).
//
// The bottom entry is the window; ofFbo::begin pushes a buffer, ofFbo::end pops it. Entering a target binds
// its GL frame buffer, sets its full viewport and its view; leaving one restores the frame buffer, viewport
// and view and transform that were in force before. Depth is fixed (no allocation); pushing past it logs at error level
// and is ignored, as is popping the window.
#pragma once

#include "toolkit/gl/ofMatrix4.h"

// Where ofGetWidth and ofGetHeight read the window's size: the runner hands in a function that asks its current
// window (GL knows no window), and without one both read 0.
using ofWindowSizeSource = void (*)(int& width, int& height);
void ofSetWindowSizeSource(ofWindowSizeSource source);

// Whether a GL context has been made current by a window backend.
bool ofGraphicsReady();
void ofSetGraphicsReady(bool ready);

// Makes the window (GL frame buffer `framebuffer`, w by h pixels) the only target, with the window view:
// point (x, y) on window pixel (x, y) counted from the top-left corner.
void ofBeginWindowTarget(unsigned int framebuffer, int w, int h);

// Enters frame buffer `framebuffer` of w by h pixels with the buffer view: point (x, y) on buffer pixel (x, y)
// counted from row 0, no flip. Returns false when the stack is full (nothing changed then).
bool ofPushRenderTarget(unsigned int framebuffer, int w, int h);
// The same with a view of viewWidth by viewHeight units over the whole buffer: point (x, y) on buffer pixel
// (x w / viewWidth, y h / viewHeight). Viewports (ofViewport) and line widths are then given in those units.
bool ofPushRenderTarget(unsigned int framebuffer, int w, int h, float viewWidth, float viewHeight);
// Leaves the target entered last and restores the one below with its viewport and matrices.
void ofPopRenderTarget();

// Height in pixels of the current target (for viewports measured from its top edge).
int ofCurrentTargetHeight();
// Buffer pixels per unit of the current target's view, down its height (1 for the window and a buffer entered
// with its own pixels as its view).
float ofCurrentPixelsPerUnit();
// The GL viewport of the current target: x, y of its lower left corner, width, height, in pixels.
void ofCurrentViewport(int out[4]);
// The width that lines are drawn with now, in pixels: ofSetLineWidth's width, in units of the current view.
float ofCurrentLineWidthPixels();

// What the renderer feeds a program: the current target's view times the top of the transform stack, and the
// current colour as four floats from 0 to 1.
ofMatrix4 ofCurrentModelViewProjection();
const float* ofCurrentColour();
