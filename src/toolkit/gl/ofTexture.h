// ofTexture: one OpenGL texture, either a rectangle texture (coordinates in pixels) or an ordinary 2D texture
// (coordinates 0 to 1).
//
// Use: allocate (or loadData straight away), set wrapping and filtering if the defaults do not fit, then bind
// for a shader or draw into a rectangle. Sizes are pixels. New textures clamp to the edge and filter linearly.
// Rectangle-texture mode (ofEnableArbTex, on by default) picks the target of textures whose target is not
// given. Without a GL context every call does nothing and the texture stays unallocated; while drawing is
// paused (ofDrawingPause) bind, unbind and draw do nothing.
#pragma once

#include "toolkit/gl/ofGL.h"

void ofEnableArbTex();
void ofDisableArbTex();
bool ofGetUsingArbTex();

class ofTexture {
public:
    ofTexture() = default;
    ~ofTexture();
    ofTexture(const ofTexture&) = delete;
    ofTexture& operator=(const ofTexture&) = delete;

    // Creates an empty w by h texture of `internalFormat` (GL_RGBA, GL_RGB, ...) on `target`
    // (GL_TEXTURE_RECTANGLE or GL_TEXTURE_2D); the second form takes the target from the rectangle-texture mode.
    void allocate(int w, int h, GLint internalFormat, GLenum target);
    void allocate(int w, int h, GLint internalFormat);
    // Uploads w by h pixels of `format` (GL_RGB, GL_RGBA), rows in order from row 0, bytes packed without
    // padding; allocates first when the size differs.
    void loadData(const unsigned char* pixels, int w, int h, GLenum format);
    void clear();
    bool isAllocated() const { return id != 0; }

    void setTextureWrap(GLint horizontal, GLint vertical);
    void setTextureMinMagFilter(GLint minFilter, GLint magFilter);

    // Binds on the active texture unit; unbind undoes it.
    void bind() const;
    void unbind() const;

    // The whole texture stretched over the rectangle, row 0 along its top edge (the edge at y), tinted by the
    // current drawing colour (with the toolkit's texture program, or the active shader when one is).
    void draw(float x, float y, float w, float h) const;

    GLuint getId() const { return id; }
    GLenum getTarget() const { return target; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    GLuint id = 0;
    GLenum target = GL_TEXTURE_RECTANGLE;
    GLint internalFormat = GL_RGBA;
    int width = 0;
    int height = 0;
};
