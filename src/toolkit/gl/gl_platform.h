// gl_platform: what the toolkit's renderer asks of the GL of its platform (toolkit-internal).
//
// One file per platform answers: gl_platform_desktop.cpp for desktop OpenGL (Linux and Windows, loaded by
// epoxy); a platform with another GL (WebGL 2) brings its own file. Needs a current context.
#pragma once

#include <string>

#include "toolkit/gl/ofGL.h"

#include "toolkit/gl/ofShaderBuiltins.h"

// Whether the current context can make frame buffers.
bool ofGLFramebuffersSupported();

// The source handed to the GL compiler for a shader whose built-ins the toolkit has already renamed
// (ofShaderBuiltins.h): the desktop compiles GLSL 1.20 as it is; a platform with another shading language
// translates it here.
std::string ofGLShaderSource(const std::string& rewritten, ofShaderStage stage);

// Whether the current context compiles GLSL ES 3.00 ("#version 300 es"), the browser's shading language.
bool ofGLCompilesGlslEs3();

// The location of the uniform that a shader file calls `name` in a program linked from its source on this
// platform (-1 when the program has none).
GLint ofGLUniformLocation(GLuint program, const char* name);
