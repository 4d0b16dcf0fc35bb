/*
 * Lets drawing go into a texture, with optional multisampling, depth and stencil. Without
 * multisampling one frame buffer serves for both drawing and the texture. With it, drawing goes to
 * a multisampled renderbuffer, and resolve copies the result into the texture when the texture is
 * next asked for. The order is allocate, begin, draw, end, then getTextureReference or draw.
 */
#include "toolkit/gl/ofFbo.h"

#include <algorithm>

#include "toolkit/gl/gl_platform.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/utils/ofLog.h"

namespace {
// Renderbuffers need a sized format.
GLenum sizedFormat(GLint internalformat) {
    switch (internalformat) {
        case GL_RGB: return GL_RGB8;
        case GL_RGBA: return GL_RGBA8;
        // Passed on unchanged, so any other format must already be a sized one.
        default: return static_cast<GLenum>(internalformat);
    }
}
}  // namespace

bool ofFboSupported() {
    if (!ofGraphicsReady()) return false;
    return ofGLFramebuffersSupported();
}

// The default target follows the rectangle-texture mode at the moment the Settings object is made;
// changing the mode later does not alter it.
ofFbo::Settings::Settings() : textureTarget(ofGetUsingArbTex() ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D) {}

ofFbo::~ofFbo() { release(); }

void ofFbo::release() {
    // Without usable graphics the names are only forgotten, not deleted. Everything is zeroed
    // either way, so release can be called repeatedly.
    if (ofGraphicsReady()) {
        // Without multisampling both names are the same frame buffer, which the next line deletes
        // once.
        if (textureFramebuffer != 0 && textureFramebuffer != drawFramebuffer) glDeleteFramebuffers(1, &textureFramebuffer);
        if (drawFramebuffer != 0) glDeleteFramebuffers(1, &drawFramebuffer);
        if (colourRenderbuffer != 0) glDeleteRenderbuffers(1, &colourRenderbuffer);
        if (depthRenderbuffer != 0) glDeleteRenderbuffers(1, &depthRenderbuffer);
    }
    drawFramebuffer = textureFramebuffer = colourRenderbuffer = depthRenderbuffer = 0;
    texture.clear();
    resolvePending = false;
}

void ofFbo::allocate(int w, int h, GLint internalformat, int numSamples) {
    Settings requested;
    requested.width = w;
    requested.height = h;
    requested.internalformat = internalformat;
    requested.numSamples = numSamples;
    allocate(requested);
}

// Whatever was held before is released first, even when the new allocation then fails.
void ofFbo::allocate(const Settings& requested) {
    release();
    if (!ofFboSupported()) {
        ofLog(OF_LOG_ERROR, "FBO not supported by this graphics card");
        return;
    }
    settings = requested;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Brings the request into what the context offers: with a maximum of 8, a request for 16
    // becomes 8 and -1 becomes 0, which means no multisampling.
    settings.numSamples = std::clamp(settings.numSamples, 0, static_cast<int>(maxSamples));
    const int w = settings.width, h = settings.height, samples = settings.numSamples;

    // Kept so that allocating in the middle of drawing to another target leaves that target bound
    // afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    texture.allocate(w, h, settings.internalformat, settings.textureTarget);
    texture.setTextureWrap(settings.wrapModeHorizontal, settings.wrapModeVertical);
    texture.setTextureMinMagFilter(settings.minFilter, settings.maxFilter);
    glGenFramebuffers(1, &textureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, settings.textureTarget, texture.getId(), 0);

    if (samples > 0) {
        glGenFramebuffers(1, &drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
        glGenRenderbuffers(1, &colourRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colourRenderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, sizedFormat(settings.internalformat), w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourRenderbuffer);
    } else {
        drawFramebuffer = textureFramebuffer;
    }

    if (settings.useDepth || settings.useStencil) {
        // Stencil comes only packed together with depth, so asking for stencil gives a depth
        // buffer too, whether or not useDepth is set.
        GLenum format = settings.useStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
        GLenum attachment = settings.useStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glGenRenderbuffers(1, &depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
        // The sample count must equal that of the colour buffer or the frame buffer is incomplete;
        // a count of 0 gives ordinary storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthRenderbuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ofLog(OF_LOG_ERROR, "ofFbo: frame buffer of %dx%d incomplete (status 0x%x)", w, h, status);
        // Nothing half-built is kept: after a failure all names are 0 again.
        release();
    }
}

void ofFbo::begin() { begin(static_cast<float>(settings.width), static_cast<float>(settings.height)); }

// The view size sets the coordinates drawn in, apart from the size in pixels, which stays that of
// the settings.
void ofFbo::begin(float viewWidth, float viewHeight) {
    if (!isAllocated()) return;
    if (ofPushRenderTarget(drawFramebuffer, settings.width, settings.height, viewWidth, viewHeight))
        resolvePending = drawFramebuffer != textureFramebuffer;
}

void ofFbo::end() {
    if (isAllocated()) ofPopRenderTarget();
}

void ofFbo::resolve() {
    // While drawing is paused nothing was drawn, so there is nothing to resolve yet.
    if (!resolvePending || !ofGraphicsReady()) return;
    // Taken down before the copy, so further reads of the texture cost nothing until the next
    // begin.
    resolvePending = false;
    GLint previousRead = 0, previousDraw = 0;
    // Read and draw bindings can differ, so each is saved and put back by itself.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFramebuffer);
    // Both rectangles are the same size, as GL requires when the source is multisampled; only
    // colour is copied, so depth never reaches the texture.
    glBlitFramebuffer(0, 0, settings.width, settings.height, 0, 0, settings.width, settings.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
}

const ofTexture& ofFbo::getTextureReference() {
    // Resolving on demand means several begin and end pairs before one read cost a single copy.
    resolve();
    return texture;
}

void ofFbo::draw(float x, float y, float w, float h) {
    if (!isAllocated()) return;
    getTextureReference().draw(x, y, w, h);
}
