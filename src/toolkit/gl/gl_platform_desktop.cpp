// Desktop OpenGL through epoxy: frame buffers from GL 3.0 or the ARB extension; GLSL 1.20 compiled as written.
#include <epoxy/gl.h>

#include "toolkit/gl/gl_platform.h"

bool ofGLFramebuffersSupported() {
    return epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
}

bool ofGLCompilesGlslEs3() {
    return epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
}

std::string ofGLShaderSource(const std::string& rewritten, ofShaderStage) { return rewritten; }

GLint ofGLUniformLocation(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
