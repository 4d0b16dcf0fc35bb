// ofImage: a picture made from a byte buffer, with the texture that draws it.
//
// Use: setFromPixels once (the texture is created on the spot, its target following the rectangle-texture
// mode of ofTexture.h), then getTextureReference to bind or set wrapping. Sizes are pixels; bytes are 0 to 255
// in R, G, B (and A) order, rows from row 0, no padding. Without a GL context the image has no texture.
#pragma once

#include "toolkit/gl/ofTexture.h"

enum ofImageType {
    OF_IMAGE_GRAYSCALE,
    OF_IMAGE_COLOR,        // 3 bytes per pixel: R, G, B
    OF_IMAGE_COLOR_ALPHA,  // 4 bytes per pixel: R, G, B, A
};

class ofImage {
public:
    // Copies the w by h pixels into a new texture (linear filtering, clamped until told otherwise).
    void setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type);
    ofTexture& getTextureReference() { return texture; }
    const ofTexture& getTextureReference() const { return texture; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void draw(float x, float y, float w, float h) const { texture.draw(x, y, w, h); }

private:
    ofTexture texture;
    int width = 0;
    int height = 0;
};
