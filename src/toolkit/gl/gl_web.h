// The browser's GL header for the toolkit (LUMARET_GL_HEADER of the web build, included through ofGL.h): OpenGL
// ES 3.0 as WebGL 2 offers it, and the few desktop names the toolkit's files use that it lacks.
#pragma once

#include <GLES3/gl3.h>

// WebGL 2 has no rectangle textures: the toolkit's rectangle textures (every frame buffer's, and every texture
// made in rectangle-texture mode) are 2D textures there. They keep their pixel coordinates: the shaders'
// translation reads a rectangle sampler at its coordinates divided by the texture's size (ofGlslEs3.h), which is
// the same texel and the same filtering, and the toolkit's own texture program reads every texture that way.
#define GL_TEXTURE_RECTANGLE GL_TEXTURE_2D
// A desktop format name the toolkit's format table knows; nothing allocates it in the browser.
#define GL_LUMINANCE8 0x8040

// The types of the info-log readers, which the desktop's headers declare.
typedef void (*PFNGLGETSHADERIVPROC)(GLuint shader, GLenum name, GLint* value);
typedef void (*PFNGLGETSHADERINFOLOGPROC)(GLuint shader, GLsizei size, GLsizei* length, GLchar* log);
