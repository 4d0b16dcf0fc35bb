// ofFbo: an offscreen frame buffer with one colour texture, optionally multisampled.
//
// Use: allocate once with Settings; begin, draw, end; then read getTextureReference (for a shader) or draw the
// buffer into the current target. Sizes are pixels. Between begin and end the view puts point (x, y) on
// buffer pixel (x, y), row 0 first, no flip, over the full viewport; end brings back the previous target, its
// viewport and view. With numSamples > 0 drawing goes to a multisampled buffer whose picture is resolved into
// the colour texture when the texture is asked for after drawing. While drawing is paused (ofDrawingPause) begin
// and end touch no GL state and nothing is resolved.
// Failure: without frame-buffer support the toolkit logs "FBO not supported by this graphics card" at error
// level and the buffer stays unallocated; begin, end and draw then do nothing.
#pragma once

#include "toolkit/gl/ofTexture.h"

class ofFbo {
public:
    struct Settings {
        Settings();
        int width = 0;
        int height = 0;
        int numColorbuffers = 1;  // one colour attachment is all this toolkit offers
        GLint internalformat = GL_RGBA;
        bool useDepth = false;
        bool useStencil = false;
        GLenum textureTarget;  // from the rectangle-texture mode when the settings are made
        GLint wrapModeHorizontal = GL_CLAMP_TO_EDGE;
        GLint wrapModeVertical = GL_CLAMP_TO_EDGE;
        GLint minFilter = GL_LINEAR;
        GLint maxFilter = GL_LINEAR;
        int numSamples = 0;  // 0: single-sampled
    };

    ofFbo() = default;
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;

    void allocate(const Settings& settings);
    void allocate(int w, int h, GLint internalformat = GL_RGBA, int numSamples = 0);
    bool isAllocated() const { return drawFramebuffer != 0; }

    void begin();
    // begin with a view of viewWidth by viewHeight units over the whole buffer (a 960 by 720 stage on a buffer of
    // the screen's pixels): point (x, y) lands on pixel (x width / viewWidth, y height / viewHeight), and viewports
    // and line widths are given in the view's units.
    void begin(float viewWidth, float viewHeight);
    void end();

    // The colour texture, brought up to date first when a multisampled picture was drawn since.
    const ofTexture& getTextureReference();
    // The colour texture stretched over the rectangle of the current target, buffer row 0 along its top edge.
    void draw(float x, float y, float w, float h);

    int getWidth() const { return settings.width; }
    int getHeight() const { return settings.height; }
    int getNumSamples() const { return settings.numSamples; }

private:
    void release();
    void resolve();

    Settings settings;
    ofTexture texture;
    GLuint drawFramebuffer = 0;      // the target of begin: the multisampled one, or the texture's own
    GLuint textureFramebuffer = 0;   // the colour texture's frame buffer (same as drawFramebuffer unless multisampled)
    GLuint colourRenderbuffer = 0;   // multisampled colour storage
    GLuint depthRenderbuffer = 0;
    bool resolvePending = false;
};

// Whether the current GL context can make frame buffers.
bool ofFboSupported();
