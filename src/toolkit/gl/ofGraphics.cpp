/*
 * Keeps the drawing state in file-level variables and turns simple shapes into vertex lists for
 * the renderer. ofBeginWindowTarget starts the target stack over; ofPushRenderTarget then saves
 * the view in force and loads the one of the buffer entered, and ofPopRenderTarget brings the
 * saved view back. The transform calls change the matrix on top of a second stack, which
 * ofCurrentModelViewProjection combines with the projection. While graphicsReady is false, GL
 * calls and transform changes are skipped, but background, colour, line width and the target stack
 * are still updated.
 */
#include "toolkit/gl/ofGraphics.h"

#include <cmath>

#include "toolkit/gl/ofGL.h"
#include "toolkit/gl/ofMatrix4.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofRenderer.h"
#include "toolkit/gl/ofViewportPixels.h"
#include "toolkit/utils/ofLog.h"

namespace {

// Depth of the clipping volume of both views; everything here is drawn at z = 0.
constexpr float viewDepth = 1024;

struct RenderTarget {
    unsigned int framebuffer = 0;
    int width = 0;
    int height = 0;
    // Pixels per unit of the target's view, across and down: 1 unless the view covers another size than its pixels.
    float pixelsPerUnitX = 1;
    float pixelsPerUnitY = 1;
    // What was in force when the target above this one was entered, restored when that one is left.
    int savedViewport[4] = {0, 0, 0, 0};
    ofMatrix4 savedProjection{};
    ofMatrix4 savedModelview{};
};

// The window's entry counts too, so seven frame buffers can be nested above it.
constexpr int maxTargets = 8;
RenderTarget targets[maxTargets];
int targetCount = 0;
// One flag covers both having no context yet and a pause, so the drawing functions need a single
// test.
bool graphicsReady = false;

// The view of the current target and the transform stack (as deep as GL's was: a push beyond is ignored).
constexpr int maxMatrixDepth = 32;
ofMatrix4 projection = ofMatrix4::identity();
ofMatrix4 modelview[maxMatrixDepth] = {ofMatrix4::identity()};
// Index of the matrix in force, not a count: it runs from 0 to 31.
int matrixDepth = 0;
// Copy of the GL viewport, so that entering a target can save it without asking GL. Change the
// viewport through setViewport, or the two drift apart.
int viewport[4] = {0, 0, 0, 0};

// The toolkit's background colour before the application sets one.
int background[4] = {200, 200, 200, 255};

// The drawing colour, channels 0 to 1 (each byte divided by 255, as GL converts colour bytes).
float colour[4] = {1, 1, 1, 1};

// The line width in units of the view it is drawn in (GL's initial width, 1).
float lineWidth = 1;

void setViewport(int x, int y, int w, int h) {
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = w;
    viewport[3] = h;
    glViewport(x, y, w, h);
}

// GL counts rows from the bottom. For the window, y = 0 therefore maps to the top edge by passing
// height as the bottom; for a buffer, y = 0 maps to GL's row 0. Only the matrix at the current
// depth is reset, not those below it.
void loadView(float width, float height, bool rowZeroAtTop) {
    projection = rowZeroAtTop ? ofMatrix4::ortho(0, width, height, 0, -viewDepth, viewDepth)
                              : ofMatrix4::ortho(0, width, 0, height, -viewDepth, viewDepth);
    modelview[matrixDepth] = ofMatrix4::identity();
}

// Unit circle of the filled disc, computed once: the toolkit's default resolution of 20 segments.
constexpr int circleSegments = 20;
// Corners lie 18 degrees apart: i = 5 gives 90 degrees, about (0, 1).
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

bool ofDrawingPause::active() { return !graphicsReady; }

// Remembering the earlier value lets pauses nest: an inner one puts back false, and drawing
// resumes when the outermost one ends.
ofDrawingPause::ofDrawingPause() : wasReady(graphicsReady) { graphicsReady = false; }

// The colour is the toolkit's own state, set during the pause as at any other time.
ofDrawingPause::~ofDrawingPause() { graphicsReady = wasReady; }

// The modelview acts on a point first, then the projection.
ofMatrix4 ofCurrentModelViewProjection() { return ofMultiplyAffine(projection, modelview[matrixDepth]); }

const float* ofCurrentColour() { return colour; }

void ofBeginWindowTarget(unsigned int framebuffer, int w, int h) {
    // Dropping to one entry discards targets still entered. The record is filled in even during a
    // pause, so target height and scale stay right for callers.
    targetCount = 1;
    targets[0].framebuffer = framebuffer;
    targets[0].width = w;
    targets[0].height = h;
    targets[0].pixelsPerUnitX = targets[0].pixelsPerUnitY = 1;
    if (!graphicsReady) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    setViewport(0, 0, w, h);
    loadView(static_cast<float>(w), static_cast<float>(h), true);
}

bool ofPushRenderTarget(unsigned int framebuffer, int w, int h) {
    return ofPushRenderTarget(framebuffer, w, h, static_cast<float>(w), static_cast<float>(h));
}

// A false return means nothing was entered, so the caller must not pop. The view sizes must not be
// zero, as they divide the pixel sizes: 1920 by 1440 pixels with a 960 by 720 view gives 2 pixels
// per unit both ways.
bool ofPushRenderTarget(unsigned int framebuffer, int w, int h, float viewWidth, float viewHeight) {
    if (targetCount >= maxTargets) {
        ofLog(OF_LOG_ERROR, "ofFbo: too many frame buffers entered at once (%d)", targetCount);
        return false;
    }
    // The view is saved in the entry being covered, before loadView overwrites it. A push and its
    // pop need the same ready state, since the pop restores what a ready push saved.
    if (targetCount > 0 && graphicsReady) {
        RenderTarget& below = targets[targetCount - 1];
        for (int i = 0; i < 4; ++i) below.savedViewport[i] = viewport[i];
        below.savedProjection = projection;
        below.savedModelview = modelview[matrixDepth];
    }
    RenderTarget& entered = targets[targetCount++];
    entered.framebuffer = framebuffer;
    entered.width = w;
    entered.height = h;
    entered.pixelsPerUnitX = static_cast<float>(w) / viewWidth;
    entered.pixelsPerUnitY = static_cast<float>(h) / viewHeight;
    if (!graphicsReady) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    setViewport(0, 0, w, h);
    loadView(viewWidth, viewHeight, false);
    return true;
}

void ofPopRenderTarget() {
    // The bottom entry stays, so with one target left the call changes nothing.
    if (targetCount <= 1) return;
    --targetCount;
    if (!graphicsReady) return;
    const RenderTarget& restored = targets[targetCount - 1];
    glBindFramebuffer(GL_FRAMEBUFFER, restored.framebuffer);
    setViewport(restored.savedViewport[0], restored.savedViewport[1], restored.savedViewport[2],
                restored.savedViewport[3]);
    projection = restored.savedProjection;
    // Written at the current depth, so matrix pushes and pops made inside the target must balance.
    modelview[matrixDepth] = restored.savedModelview;
}

int ofCurrentTargetHeight() { return targetCount > 0 ? targets[targetCount - 1].height : ofGetHeight(); }

// The vertical scale stands for both directions, so on a view stretched unevenly line widths
// follow the height.
float ofCurrentPixelsPerUnit() { return targetCount > 0 ? targets[targetCount - 1].pixelsPerUnitY : 1; }

void ofCurrentViewport(int out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = viewport[i];
}

// A width of 1.5 units at 2 pixels per unit gives 3 pixels.
float ofCurrentLineWidthPixels() { return lineWidth * ofCurrentPixelsPerUnit(); }

void ofBackground(int grey) { ofBackground(grey, grey, grey, 255); }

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
    // glClear ignores the viewport, so a smaller ofViewport does not confine the clear. Depth is
    // cleared along with colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofEnableBlendMode(ofBlendMode mode) {
    if (!graphicsReady) return;
    if (mode == OF_BLENDMODE_DISABLED) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The same factors apply to the alpha channel: source alpha 0.5 over destination alpha 0
    // leaves 0.5 * 0.5 = 0.25, not 0.5.
    if (mode == OF_BLENDMODE_ALPHA) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void ofDisableBlendMode() {
    if (graphicsReady) glDisable(GL_BLEND);
}

void ofSetColor(int r, int g, int b, int a) {
    const int channels[4] = {r, g, b, a};
    // The cast wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    for (int i = 0; i < 4; ++i) colour[i] = static_cast<float>(static_cast<unsigned char>(channels[i])) / 255.0f;
}

void ofSetColor(int grey) { ofSetColor(grey, grey, grey, 255); }

void ofSetLineWidth(float width) { lineWidth = width; }

void ofViewport(float x, float y, float w, float h) {
    if (!graphicsReady) return;
    // Multiplied by exactly 1 on a target whose view has its own pixels, so such a viewport is the given one.
    float across = 1, down = 1;
    if (targetCount > 0) {
        across = targets[targetCount - 1].pixelsPerUnitX;
        down = targets[targetCount - 1].pixelsPerUnitY;
    }
    // The target height is in pixels, so the rectangle is scaled to pixels before y is flipped. On
    // a target 1440 pixels high at 2 pixels per unit, (0, 0, 480, 360) becomes x 0, y 1440 - 720 =
    // 720, 960 wide and 720 high.
    const ofPixelRect view =
        ofViewportPixels(x * across, y * down, w * across, h * down, static_cast<float>(ofCurrentTargetHeight()));
    setViewport(view.x, view.y, view.w, view.h);
}

void ofPushMatrix() {
    // At depth 31 the push is ignored, yet its pop would still drop a level, so nesting must stay
    // within 31 pushes.
    if (!graphicsReady || matrixDepth + 1 >= maxMatrixDepth) return;
    modelview[matrixDepth + 1] = modelview[matrixDepth];
    ++matrixDepth;
}

void ofPopMatrix() {
    if (graphicsReady && matrixDepth > 0) --matrixDepth;
}

void ofTranslate(float x, float y, float z) {
    if (graphicsReady) modelview[matrixDepth].translate(x, y, z);
}

void ofTranslate(const ofVec3f& offset) { ofTranslate(offset.x, offset.y, offset.z); }

void ofScale(float x, float y, float z) {
    if (graphicsReady) modelview[matrixDepth].scale(x, y, z);
}

void ofDrawPolyline(const ofVec3f* points, size_t count, bool closed) {
    ofDrawPolyline(points, nullptr, count, closed);
}

void ofDrawPolyline(const ofVec3f* points, const ofVec2f* texCoords, size_t count, bool closed) {
    if (!graphicsReady || points == nullptr || count < 2) return;
    static_assert(sizeof(ofVec3f) == 3 * sizeof(float) && sizeof(ofVec2f) == 2 * sizeof(float),
                  "points are streamed straight from the arrays");
    ofVertices vertices;
    // The vertices point into the caller's arrays; nothing is copied here.
    vertices.positions = &points[0].x;
    vertices.texCoords = texCoords ? &texCoords[0].x : nullptr;
    vertices.count = static_cast<int>(count);
    // A loop joins the last point to the first, so callers need not repeat the first point.
    ofRendererDraw(closed ? GL_LINE_LOOP : GL_LINE_STRIP, vertices);
}

namespace {
void drawPieces(GLenum mode, const ofVec3f* points, size_t count, size_t perPiece) {
    // Leftover points that make no whole piece are dropped: 7 corners at 3 per piece become 6, and
    // 2 become 0, which draws nothing.
    count -= count % perPiece;
    if (!graphicsReady || points == nullptr || count == 0) return;
    ofVertices vertices;
    vertices.positions = &points[0].x;
    vertices.count = static_cast<int>(count);
    ofRendererDraw(mode, vertices);
}
}  // namespace

void ofDrawLines(const ofVec3f* points, size_t count) { drawPieces(GL_LINES, points, count, 2); }

void ofDrawTriangles(const ofVec3f* corners, size_t count) { drawPieces(GL_TRIANGLES, corners, count, 3); }

void ofCircle(float x, float y, float radius) {
    if (!graphicsReady) return;
    // Centre, 20 rim points and the first rim point again: 22 vertices. At i = 20 the modulo
    // returns to corner 0, which closes the last triangle.
    float fan[circleSegments + 2][2];
    fan[0][0] = x;
    fan[0][1] = y;
    for (int i = 0; i <= circleSegments; ++i) {
        const float* unit = unitCircle.xy[i % circleSegments];
        fan[i + 1][0] = x + radius * unit[0];
        fan[i + 1][1] = y + radius * unit[1];
    }
    ofVertices vertices;
    vertices.positions = &fan[0][0];
    // The fan holds x, y pairs without z.
    vertices.positionSize = 2;
    vertices.count = circleSegments + 2;
    ofRendererDraw(GL_TRIANGLE_FAN, vertices);
}

void ofFinish() {
    if (graphicsReady) glFinish();
}

void ofRect(float x, float y, float w, float h) {
    if (graphicsReady) ofRendererDrawRect(x, y, w, h, 0, 0, 0, 0, ofTextureKind::None);
}

void ofDrawTexturedRect(float x, float y, float w, float h, float s0, float t0, float s1, float t1) {
    if (graphicsReady) ofRendererDrawRect(x, y, w, h, s0, t0, s1, t1, ofTextureKind::None);
}

namespace {
ofWindowSizeSource windowSizeSource = nullptr;
}  // namespace

void ofSetWindowSizeSource(ofWindowSizeSource source) { windowSizeSource = source; }

namespace {
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize windowSize() {
    WindowSize size;
    // Asked afresh on each call, so a resize shows at once; with no source set the size is 0 by 0.
    if (windowSizeSource) windowSizeSource(size.width, size.height);
    return size;
}
}  // namespace

int ofGetWidth() { return windowSize().width; }
int ofGetHeight() { return windowSize().height; }
