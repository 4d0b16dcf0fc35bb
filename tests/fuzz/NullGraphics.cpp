// The toolkit's renderer calls (ofGraphics.h, ofRenderTarget.h, ofShader.h) without GL; see NullGraphics.h.
#include "NullGraphics.h"

#include <cstdio>
#include <cstdlib>

#include "toolkit/gl/ofGraphics.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofShader.h"
#include "toolkit/gl/ofViewportPixels.h"

namespace {

NullGraphicsCounters counters;
int background[4] = {200, 200, 200, 255};
// The stage buffer the scene pass draws into.
constexpr int targetHeight = 720;
// Deeper than any drawing of the program nests; more means a push without its pop inside a loop.
constexpr int maxMatrixDepth = 32;

// Sum of everything read, kept where the optimiser cannot drop the reads.
volatile float readSink = 0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "NullGraphics: %s\n", what);
    std::abort();
}

}  // namespace

const NullGraphicsCounters& nullGraphics() { return counters; }

void nullGraphicsReset() { counters = {}; }

// No context ever becomes current, so code that calls GL directly takes its no-GL path.
bool ofGraphicsReady() { return false; }
void ofSetGraphicsReady(bool) {}
void ofBeginWindowTarget(unsigned int, int, int) {}
bool ofPushRenderTarget(unsigned int, int, int) { return true; }
bool ofPushRenderTarget(unsigned int, int, int, float, float) { return true; }
void ofPopRenderTarget() {}
int ofCurrentTargetHeight() { return targetHeight; }
float ofCurrentPixelsPerUnit() { return 1; }
void ofCurrentViewport(int out[4]) { out[0] = out[1] = out[2] = out[3] = 0; }
float ofCurrentLineWidthPixels() { return 1; }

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
void ofClear(int, int, int, int) {}
void ofEnableBlendMode(ofBlendMode) {}
void ofDisableBlendMode() {}
void ofSetColor(int, int, int, int) {}
void ofSetColor(int) {}
void ofSetLineWidth(float) {}

void ofViewport(float x, float y, float w, float h) {
    const ofPixelRect view = ofViewportPixels(x, y, w, h, static_cast<float>(targetHeight));
    readSink = readSink + static_cast<float>(view.x ^ view.y ^ view.w ^ view.h);
    ++counters.viewports;
}

void ofPushMatrix() {
    if (++counters.matrixDepth > maxMatrixDepth) fail("transform stack grows without bound");
}

void ofPopMatrix() {
    if (--counters.matrixDepth < 0) fail("ofPopMatrix without ofPushMatrix");
}

void ofTranslate(float x, float y, float z) { readSink = readSink + x + y + z; }
void ofTranslate(const ofVec3f& offset) { ofTranslate(offset.x, offset.y, offset.z); }
void ofScale(float x, float y, float z) { readSink = readSink + x + y + z; }

void ofDrawPolyline(const ofVec3f* points, size_t count, bool closed) { ofDrawPolyline(points, nullptr, count, closed); }

void ofDrawPolyline(const ofVec3f* points, const ofVec2f* texCoords, size_t count, bool) {
    if (count < 2) return;
    if (texCoords != nullptr) readSink = readSink + texCoords[0].x + texCoords[count - 1].x;
    if (points == nullptr) fail("polyline of several points without points");
    float sum = 0;
    for (size_t i = 0; i < count; ++i) sum += points[i].x + points[i].y + points[i].z;
    readSink = readSink + sum;
    ++counters.polylines;
    counters.points += count;
}

void ofCircle(float x, float y, float radius) {
    readSink = readSink + x + y + radius;
    ++counters.circles;
}

int ofGetWidth() { return 960; }
int ofGetHeight() { return targetHeight; }

// The dashed-line program never loads here: every call is the no-op of a program that did not load.
ofShader::~ofShader() = default;
bool ofShader::load(const std::string&, const std::string&) { return false; }
void ofShader::unload() { inputs = {}; }
void ofShader::begin() {}
void ofShader::end() {}
void ofShader::setUniform1f(const char*, float value) { readSink = readSink + value; }
void ofShader::setUniformTexture(const char*, const ofTexture&, int) {}
