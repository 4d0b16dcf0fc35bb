#include "toolkit/ofShader.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

#include "toolkit/ofDataPath.h"
#include "toolkit/ofFileBuffer.h"
#include "toolkit/ofLog.h"
#include "toolkit/ofRenderTarget.h"
#include "toolkit/ofTexture.h"

namespace {

const char* kindName(GLenum kind) { return kind == GL_VERTEX_SHADER ? "GL_VERTEX_SHADER" : "GL_FRAGMENT_SHADER"; }

// The whole file, or false when it cannot be read or is empty. Read through the file buffer, so a pipe or a
// device named as a shader is unreadable rather than endless, and the size limit holds.
bool readSource(const std::string& name, std::string& source) {
    ofBuffer file;
    if (!file.load(ofToDataPath(name))) return false;
    source = file.getText();
    return !source.empty();
}

// The info log of a shader part or a program (given the getters of its kind), without trailing NULs and newlines.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getLength, PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string shaderInfoLog(GLuint shader) { return infoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string programInfoLog(GLuint program) { return infoLog(program, glGetProgramiv, glGetProgramInfoLog); }

// Reads and compiles one part; 0 when the file is missing or the part does not compile (both logged, and the
// reason left in `failure`).
GLuint compilePart(GLenum kind, const std::string& name, std::string& failure) {
    std::string source;
    if (!readSource(name, source)) {
        ofLog(OF_LOG_ERROR, "%s", ("Could not load shader of type " + std::string(kindName(kind)) + " from file " + name).c_str());
        failure = "could not be read";
        return 0;
    }
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        failure = shaderInfoLog(shader);
        ofLog(OF_LOG_ERROR, "ofShader: %s failed to compile, file %s:\n%s", kindName(kind), name.c_str(),
              failure.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ofShader::~ofShader() { unload(); }

ofShader::ofShader(ofShader&& other) noexcept
    : program(std::exchange(other.program, 0u)),
      failedFile(std::move(other.failedFile)),
      failureLog(std::move(other.failureLog)) {}

ofShader& ofShader::operator=(ofShader&& other) noexcept {
    if (this == &other) return *this;
    unload();
    program = std::exchange(other.program, 0u);
    failedFile = std::move(other.failedFile);
    failureLog = std::move(other.failureLog);
    return *this;
}

void ofShader::setFailure(const std::string& file, const std::string& log) {
    failedFile = file;
    failureLog = log;
}

void ofShader::unload() {
    if (program != 0 && ofGraphicsReady()) glDeleteProgram(program);
    program = 0;
}

bool ofShader::load(const std::string& vertexPath, const std::string& fragmentPath) {
    unload();
    setFailure({}, {});
    if (!ofGraphicsReady()) return false;
    // Both parts are read and compiled even when the first fails, so every problem is reported.
    std::string vertexFailure, fragmentFailure;
    GLuint vertex = compilePart(GL_VERTEX_SHADER, vertexPath, vertexFailure);
    GLuint fragment = compilePart(GL_FRAGMENT_SHADER, fragmentPath, fragmentFailure);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        if (vertex == 0) setFailure(vertexPath, vertexFailure);
        else setFailure(fragmentPath, fragmentFailure);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        setFailure(fragmentPath, programInfoLog(linked));
        ofLog(OF_LOG_ERROR, "ofShader: program of %s and %s failed to link:\n%s", vertexPath.c_str(),
              fragmentPath.c_str(), failureLog.c_str());
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    return true;
}

void ofShader::begin() {
    if (program != 0 && ofGraphicsReady()) glUseProgram(program);
}

void ofShader::end() {
    if (program == 0 || !ofGraphicsReady()) return;
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
}

void ofShader::setUniform1f(const char* name, float value) {
    if (program == 0 || !ofGraphicsReady()) return;
    GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform1f(location, value);
}

void ofShader::setUniformTexture(const char* name, const ofTexture& texture, int unit) {
    if (program == 0 || !ofGraphicsReady()) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(texture.getTarget(), texture.getId());
    GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform1i(location, unit);
    glActiveTexture(GL_TEXTURE0);
}
