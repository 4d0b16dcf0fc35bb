// ofRenderer: every draw of the toolkit, through vertex buffers and shader programs (toolkit-internal).
//
// A draw copies its vertices into one streamed buffer (appended to, and orphaned when full, so a frame allocates
// nothing), feeds the program's inputs (ofShaderBuiltins.h) from the toolkit's state: the view of the current
// target times the transform stack, and the current colour; and draws with the program a shader made current
// (ofShader::begin), or else the toolkit's own program for the kind of draw: flat colour, or a texture on unit 0
// tinted by the colour. The same calls run on every GL that has vertex buffers and programs (desktop GL, OpenGL ES,
// WebGL 2). Needs a current context; callers check ofGraphicsReady.
#pragma once

#include "toolkit/gl/ofGL.h"

// Bytes of the streamed buffer: several frames of the show's vertices before it starts over.
constexpr long ofRendererStreamBytes = 4 << 20;

// How many times the streamed buffer has started over (been orphaned) in this process: tests compare the frames
// where it does with pictures drawn where it does not.
long ofRendererStreamRestarts();

// The toolkit's inputs of a linked program: where its uniforms are (-1 when it does not use one).
struct ofProgramInputs {
    GLuint program = 0;
    GLint modelViewProjection = -1;
    GLint currentColor = -1;
};

// Makes `inputs` the program of every draw until ofRendererEndProgram (the GL program is used at once, so its
// uniforms can be set).
void ofRendererBeginProgram(const ofProgramInputs& inputs);
void ofRendererEndProgram();

// The context that held the toolkit's own buffer and programs is gone (a lost WebGL context): they are dropped,
// to be made anew in the context of the next draw. Called while the old context is lost, whose deletes do nothing.
void ofRendererForgetResources();

enum class ofTextureKind { None, Rectangle, TwoD };

// `count` vertices: positions of `positionSize` floats (2, 3, or 4 with w) every `positionStride` bytes and, when
// `texCoords` is not null, two texture coordinates every `texCoordStride` bytes.
struct ofVertices {
    const float* positions = nullptr;
    int positionSize = 3;
    int positionStride = 0;
    const float* texCoords = nullptr;
    int texCoordStride = 0;
    int count = 0;
};

// Draws `vertices` as `mode` (GL_LINE_STRIP, GL_TRIANGLES, ...); with no program made current, a texture of
// `texture`'s kind bound on unit 0 is drawn tinted by the colour. Lines of another width than one pixel
// (ofCurrentLineWidthPixels) are drawn as the triangles that cover them (ofWideLines.h).
void ofRendererDraw(GLenum mode, const ofVertices& vertices, ofTextureKind texture = ofTextureKind::None);

// The rectangle with corners (x, y), (x + w, y), (x + w, y + h), (x, y + h) and texture coordinates (s0, t0) to
// (s1, t1) in the same order, as two triangles split along the diagonal from (x + w, y) to (x, y + h).
void ofRendererDrawRect(float x, float y, float w, float h, float s0, float t0, float s1, float t1,
                        ofTextureKind texture);
