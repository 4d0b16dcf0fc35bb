// WebGL 2: frame buffers always; the shaders compiled as their GLSL ES 3.00 translation (ofGlslEs3.h).
#include "toolkit/gl/gl_platform.h"
#include "toolkit/gl/ofGlslEs3.h"

bool ofGLFramebuffersSupported() { return true; }

bool ofGLCompilesGlslEs3() { return true; }

std::string ofGLShaderSource(const std::string& rewritten, ofShaderStage stage) {
    return ofTranslateToGlslEs3(rewritten, stage).source;
}

GLint ofGLUniformLocation(GLuint program, const char* name) {
    if (!ofGlslEs3Renames(name)) return glGetUniformLocation(program, name);
    return glGetUniformLocation(program, (std::string(ofGlslEs3NamePrefix) + name).c_str());
}
