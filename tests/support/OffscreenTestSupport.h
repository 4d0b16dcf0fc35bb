// Helpers for render tests: the process's offscreen window, pixel reads from it and from textures.
#pragma once

#include "toolkit/gl/ofGL.h"

#include <cstdint>
#include <vector>

#include "toolkit/app/ofAppOffscreenWindow.h"
#include "toolkit/app/ofAppRunner.h"
#include "toolkit/gl/ofTexture.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The offscreen window of the test process, set up as a w by h window (the GL context is created once).
inline ofAppOffscreenWindow& offscreenWindow(int w, int h) {
    static ofAppOffscreenWindow window;
    ofSetupOpenGL(&window, w, h, OF_WINDOW);
    window.setFrameDriver(nullptr);
    window.setMaxFrames(-1);
    return window;
}

// A picture read back as RGB bytes, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

inline Picture readWindow(ofAppOffscreenWindow& window) {
    return {window.getWidth(), window.getHeight(), window.readPixels()};
}

// A texture's RGBA bytes, row 0 first (as the texture stores them).
struct TexturePixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int row) const { return &rgba[(static_cast<size_t>(row) * width + x) * 4]; }
};

inline TexturePixels readTexture(const ofTexture& texture) {
    TexturePixels result{texture.getWidth(), texture.getHeight(), {}};
    result.rgba.resize(static_cast<size_t>(result.width) * result.height * 4);
    glBindTexture(texture.getTarget(), texture.getId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(texture.getTarget(), 0, GL_RGBA, GL_UNSIGNED_BYTE, result.rgba.data());
    glBindTexture(texture.getTarget(), 0);
    return result;
}
