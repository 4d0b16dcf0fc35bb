// Compiles one shader stage in the test process's offscreen context (Mesa: GLSL 1.20, and GLSL ES 3.00 through
// the desktop context's ES compatibility), for tests of what the shader readers hand the compiler.
#pragma once

#include "toolkit/gl/ofGL.h"

#include <string>

#include "support/OffscreenTestSupport.h"
#include "toolkit/gl/ofShaderBuiltins.h"

// The compiler's log; "" when `source` compiles.
inline std::string compilerErrors(const std::string& source, ofShaderStage stage) {
    offscreenWindow(8, 8);
    const GLuint shader = glCreateShader(stage == ofShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE, length = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    if (compiled == GL_TRUE) return "";
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log.empty() ? "(failed without a log)" : log;
}
