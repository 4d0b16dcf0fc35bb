// Inside ofShader: the shader text that the platform's GL compiles, from the text of a shader file. Desktop
// OpenGL compiles the files as they are (shader_dialect_desktop.cpp); WebGL 2 compiles their GLSL ES 3.00
// translation (shader_dialect_web.cpp, ofGlslEs3.h).
#pragma once

#include <string>

#include "toolkit/ofGlslEs3.h"

// Turns `source`, read from `file`, into what this platform compiles. False, with `error` naming the file and
// line ("<file>:<line>: ..."), when the shader uses what this platform's GL does not have.
bool ofShaderSourceForPlatform(ofShaderStage stage, std::string& source, const std::string& file, std::string& error);
