/*
 * Compiles a vertex and a fragment text the way the toolkit would load them and links the pair
 * when both compile, handing back only logs. Each text passes through the built-in rewrite, for
 * the Browser dialect also through the ES 3.00 translation, and then to GL. A check deletes the
 * shaders and program it made before returning, while ofCompileShaderSource leaves its shader to
 * the caller. Compiling and linking need a current GL context.
 */
#include "toolkit/gl/ofShaderCheck.h"

#include <string>

#include "toolkit/gl/gl_platform.h"
#include "toolkit/gl/ofGlslEs3.h"

namespace {
// The info log of a shader part or a program (given the getters of its kind), without trailing NULs and line ends.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    // GL counts the closing NUL in the length, so a log "abc" has length 4 and the loop below
    // drops the extra character.
    if (length > 0) getLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// The text handed to the compiler for a file of `stage` in `dialect`; false (and a log in a compiler's form) when
// the toolkit itself refuses it.
bool sourceFor(const std::string& text, ofShaderStage stage, ofShaderDialect dialect, std::string& source,
               std::string& log) {
    const ofBuiltinRewrite rewrite = ofRewriteShaderBuiltins(text, stage);
    if (!rewrite.ok) {
        log = "0:" + std::to_string(rewrite.line) + "(1): error: built-in " + rewrite.builtin +
              " is not fed by the toolkit";
        return false;
    }
    source = dialect == ofShaderDialect::Desktop ? rewrite.source : ofTranslateToGlslEs3(rewrite.source, stage).source;
    return true;
}

GLuint compileFile(const std::string& text, ofShaderStage stage, ofShaderDialect dialect, std::string& log) {
    std::string source;
    if (!sourceFor(text, stage, dialect, source, log)) return 0;
    GLuint shader = ofCompileShaderSource(stage == ofShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, source, log);
    // ofShaderCheckResult::ok() looks at nothing but empty logs, so a failure without a log needs
    // some text to count as one.
    if (shader == 0 && log.empty()) log = "failed to compile";
    return shader;
}
}  // namespace

GLuint ofCompileShaderSource(GLenum kind, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) return shader;
    log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

std::string ofProgramInfoLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

bool ofShaderDialectChecked(ofShaderDialect dialect) {
    return dialect == ofShaderDialect::Desktop || ofGLCompilesGlslEs3();
}

ofShaderCheckResult ofCheckShaderProgram(const std::string& vertexText, const std::string& fragmentText,
                                         ofShaderDialect dialect) {
    ofShaderCheckResult result;
    const GLuint vertex = compileFile(vertexText, ofShaderStage::Vertex, dialect, result.vertexLog);
    // Compiled even when the vertex part failed, so one check reports the errors of both files.
    const GLuint fragment = compileFile(fragmentText, ofShaderStage::Fragment, dialect, result.fragmentLog);
    if (vertex != 0 && fragment != 0) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at the next link, so they must be bound before
        // glLinkProgram.
        glBindAttribLocation(program, ofVertexLocation, ofVertexName);
        glBindAttribLocation(program, ofTexCoordLocation, ofTexCoordName);
        glLinkProgram(program);
        GLint status = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status != GL_TRUE) {
            result.linkLog = ofProgramInfoLog(program);
            if (result.linkLog.empty()) result.linkLog = "failed to link";
        }
        glDeleteProgram(program);
    }
    // With the program already gone the shaders are no longer attached, so they are freed at once.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return result;
}
