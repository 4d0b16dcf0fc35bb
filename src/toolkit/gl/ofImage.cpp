/*
 * Picks the storage and upload formats that suit the image type, then allocates the texture and
 * fills it.
 */
#include "toolkit/gl/ofImage.h"

void ofImage::setFromPixels(const unsigned char* pixels, int w, int h, ofImageType type) {
    width = w;
    height = h;
    // Any type not matched below is read as four-byte RGBA.
    GLint internalFormat = GL_RGBA8;
    GLenum format = GL_RGBA;
    if (type == OF_IMAGE_COLOR) {
        internalFormat = GL_RGB8;
        format = GL_RGB;
    } else if (type == OF_IMAGE_GRAYSCALE) {
        internalFormat = GL_LUMINANCE8;
        format = GL_LUMINANCE;
    }
    texture.allocate(w, h, internalFormat);
    texture.loadData(pixels, w, h, format);
}
