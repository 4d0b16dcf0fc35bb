#include "toolkit/gl/ofShader.h"

#include <cctype>
#include <string>
#include <utility>

#include "toolkit/gl/gl_platform.h"
#include "toolkit/gl/ofGL.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofShaderBuiltins.h"
#include "toolkit/gl/ofShaderCheck.h"
#include "toolkit/gl/ofTexture.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofLog.h"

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

// The compiler's log on one line, its lines joined by "; " (a log line holds no line end).
std::string compilerLogLine(const std::string& log) {
    std::string line;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string part = log.substr(start, end - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.pop_back();
        if (!part.empty()) line += (line.empty() ? "" : "; ") + part;
        start = end + 1;
    }
    return line;
}

// Renames the built-ins of one part and compiles it; 0 when it reads an input the toolkit does not feed or does
// not compile (both logged, and the reason left in `failure`).
GLuint compilePart(GLenum kind, const std::string& source, const std::string& name, std::string& failure) {
    const ofBuiltinRewrite rewrite =
        ofRewriteShaderBuiltins(source, kind == GL_VERTEX_SHADER ? ofShaderStage::Vertex : ofShaderStage::Fragment);
    if (!rewrite.ok) {
        // Logged with the file; kept in the form of a compiler's log, so a tool reads the line as from any other.
        const std::string problem = "built-in " + rewrite.builtin + " is not fed by the toolkit";
        ofLog(OF_LOG_ERROR, "ofShader: %s:%d: %s", name.c_str(), rewrite.line, problem.c_str());
        failure = "0:" + std::to_string(rewrite.line) + "(1): error: " + problem;
        return 0;
    }
    const std::string compiled =
        ofGLShaderSource(rewrite.source, kind == GL_VERTEX_SHADER ? ofShaderStage::Vertex : ofShaderStage::Fragment);
    const GLuint shader = ofCompileShaderSource(kind, compiled, failure);
    if (shader == 0) {
        ofLog(OF_LOG_ERROR, "ofShader: %s failed to compile, file %s: %s", kindName(kind), name.c_str(),
              compilerLogLine(failure).c_str());
    }
    return shader;
}

// Reads one part's file; false when it is missing (logged, and the reason left in `failure`).
bool readPart(GLenum kind, const std::string& name, std::string& source, std::string& failure) {
    if (readSource(name, source)) return true;
    ofLog(OF_LOG_ERROR, "%s", ("Could not load shader of type " + std::string(kindName(kind)) + " from file " + name).c_str());
    failure = "could not be read";
    return false;
}

}  // namespace

ofShader::~ofShader() { unload(); }

ofShader::ofShader(ofShader&& other) noexcept
    : inputs(std::exchange(other.inputs, ofProgramInputs{})),
      failedFile(std::move(other.failedFile)),
      failureLog(std::move(other.failureLog)) {}

ofShader& ofShader::operator=(ofShader&& other) noexcept {
    if (this == &other) return *this;
    unload();
    inputs = std::exchange(other.inputs, ofProgramInputs{});
    failedFile = std::move(other.failedFile);
    failureLog = std::move(other.failureLog);
    return *this;
}

void ofShader::setFailure(const std::string& file, const std::string& log) {
    failedFile = file;
    failureLog = log;
}

void ofShader::unload() {
    if (inputs.program != 0 && ofGraphicsReady()) glDeleteProgram(inputs.program);
    inputs = {};
}

bool ofShader::load(const std::string& vertexPath, const std::string& fragmentPath) {
    unload();
    setFailure({}, {});
    if (!ofGraphicsReady()) return false;
    // Both files are read even when the first is missing, so every problem is reported.
    std::string vertexSource, fragmentSource, vertexFailure, fragmentFailure;
    const bool vertexRead = readPart(GL_VERTEX_SHADER, vertexPath, vertexSource, vertexFailure);
    const bool fragmentRead = readPart(GL_FRAGMENT_SHADER, fragmentPath, fragmentSource, fragmentFailure);
    if (!vertexRead || !fragmentRead) {
        if (!vertexRead) setFailure(vertexPath, vertexFailure);
        else setFailure(fragmentPath, fragmentFailure);
        return false;
    }
    return link(vertexSource, vertexPath, fragmentSource, fragmentPath);
}

bool ofShader::loadSource(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name) {
    unload();
    setFailure({}, {});
    if (!ofGraphicsReady()) return false;
    return link(vertexSource, name, fragmentSource, name);
}

bool ofShader::link(const std::string& vertexSource, const std::string& vertexName, const std::string& fragmentSource,
                    const std::string& fragmentName) {
    // Both parts are compiled even when the first fails, so every problem is reported.
    std::string vertexFailure, fragmentFailure;
    GLuint vertex = compilePart(GL_VERTEX_SHADER, vertexSource, vertexName, vertexFailure);
    GLuint fragment = compilePart(GL_FRAGMENT_SHADER, fragmentSource, fragmentName, fragmentFailure);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        if (vertex == 0) setFailure(vertexName, vertexFailure);
        else setFailure(fragmentName, fragmentFailure);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glBindAttribLocation(linked, ofVertexLocation, ofVertexName);
    glBindAttribLocation(linked, ofTexCoordLocation, ofTexCoordName);
    glLinkProgram(linked);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        setFailure(fragmentName, ofProgramInfoLog(linked));
        ofLog(OF_LOG_ERROR, "ofShader: program of %s and %s failed to link: %s", vertexName.c_str(),
              fragmentName.c_str(), compilerLogLine(failureLog).c_str());
        glDeleteProgram(linked);
        return false;
    }
    inputs.program = linked;
    inputs.modelViewProjection = glGetUniformLocation(linked, ofModelViewProjectionName);
    inputs.currentColor = glGetUniformLocation(linked, ofCurrentColorName);
    return true;
}

void ofShader::begin() {
    if (inputs.program != 0 && ofGraphicsReady()) ofRendererBeginProgram(inputs);
}

void ofShader::end() {
    if (inputs.program == 0 || !ofGraphicsReady()) return;
    ofRendererEndProgram();
    glActiveTexture(GL_TEXTURE0);
}

void ofShader::setUniform1f(const char* name, float value) {
    if (inputs.program == 0 || !ofGraphicsReady()) return;
    GLint location = ofGLUniformLocation(inputs.program, name);
    if (location >= 0) glUniform1f(location, value);
}

void ofShader::setUniformTexture(const char* name, const ofTexture& texture, int unit) {
    if (inputs.program == 0 || !ofGraphicsReady()) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(texture.getTarget(), texture.getId());
    GLint location = ofGLUniformLocation(inputs.program, name);
    if (location >= 0) glUniform1i(location, unit);
    glActiveTexture(GL_TEXTURE0);
}
