/*
 * Owns one GL texture together with its size, target and internal format, and covers its life from
 * storage through upload to drawing. An id of 0 means unallocated: binding, drawing and parameter
 * changes then do nothing. Allocating drops the previous texture first, and loadData allocates by
 * itself when the size differs. Methods that bind the texture for their own work leave 0 bound on
 * its target.
 */
#include "toolkit/gl/ofTexture.h"

#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofRenderer.h"

namespace {
bool usingArbTex = true;

// GL checks this format against the internal one even when no pixels are passed. Formats not
// listed are paired with GL_RGBA.
GLenum pixelFormatFor(GLint internalFormat) {
    switch (internalFormat) {
        case GL_RGB:
        case GL_RGB8: return GL_RGB;
        case GL_LUMINANCE:
        case GL_LUMINANCE8: return GL_LUMINANCE;
        default: return GL_RGBA;
    }
}
}  // namespace

// The mode is read only when a texture is allocated without a target, so existing textures keep
// theirs.
void ofEnableArbTex() { usingArbTex = true; }
void ofDisableArbTex() { usingArbTex = false; }
bool ofGetUsingArbTex() { return usingArbTex; }

ofTexture::~ofTexture() { clear(); }

void ofTexture::clear() {
    if (id != 0 && ofGraphicsReady()) glDeleteTextures(1, &id);
    id = 0;
    width = height = 0;
}

void ofTexture::allocate(int w, int h, GLint format) {
    allocate(w, h, format, usingArbTex ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
}

void ofTexture::allocate(int w, int h, GLint format, GLenum textureTarget) {
    // Clearing comes before the checks, so a refused size such as 0 by 10 leaves the texture
    // unallocated, not holding its old image.
    clear();
    if (!ofGraphicsReady() || w <= 0 || h <= 0) return;
    target = textureTarget;
    internalFormat = format;
    width = w;
    height = h;
    glGenTextures(1, &id);
    glBindTexture(target, id);
    glTexImage2D(target, 0, internalFormat, w, h, 0, pixelFormatFor(internalFormat), GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter for 2D textures reads mipmaps; with only level 0 present the
    // texture would be incomplete.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(target, 0);
}

void ofTexture::loadData(const unsigned char* pixels, int w, int h, GLenum format) {
    if (!ofGraphicsReady() || pixels == nullptr) return;
    // Only the size decides: an equal size keeps the storage, its internal format, wrapping and
    // filtering, while a new size resets wrapping and filtering to the defaults.
    if (id == 0 || w != width || h != height) allocate(w, h, format == GL_RGB ? GL_RGB8 : GL_RGBA8);
    if (id == 0) return;
    glBindTexture(target, id);
    // GL assumes rows padded to 4 bytes by default. A packed RGB row 5 pixels wide has 15 bytes,
    // and GL would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(target, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(target, 0);
}

void ofTexture::setTextureWrap(GLint horizontal, GLint vertical) {
    if (id == 0) return;
    glBindTexture(target, id);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, horizontal);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, vertical);
    glBindTexture(target, 0);
}

void ofTexture::setTextureMinMagFilter(GLint minFilter, GLint magFilter) {
    if (id == 0) return;
    glBindTexture(target, id);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magFilter);
    glBindTexture(target, 0);
}

void ofTexture::bind() const {
    if (id == 0 || !ofGraphicsReady()) return;
    glBindTexture(target, id);
}

void ofTexture::unbind() const {
    if (id == 0 || !ofGraphicsReady()) return;
    glBindTexture(target, 0);
}

void ofTexture::draw(float x, float y, float w, float h) const {
    if (id == 0 || !ofGraphicsReady()) return;
    // Rectangle textures are addressed in pixels, 2D textures from 0 to 1.
    float right = target == GL_TEXTURE_RECTANGLE ? static_cast<float>(width) : 1.0f;
    float bottom = target == GL_TEXTURE_RECTANGLE ? static_cast<float>(height) : 1.0f;
    bind();
    // The renderer is given no texture id, so the bind around this call selects the image. A 640
    // by 480 texture ends at (640, 480) as a rectangle texture and at (1, 1) as a 2D one.
    ofRendererDrawRect(x, y, w, h, 0, 0, right, bottom,
                       target == GL_TEXTURE_RECTANGLE ? ofTextureKind::Rectangle : ofTextureKind::TwoD);
    unbind();
}
