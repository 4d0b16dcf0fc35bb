// ofShader: a GLSL program made of a vertex file and a fragment file.
//
// Use: load once, then begin, set uniforms by name, draw, end. Paths follow the data-folder rule.
// Failure: a missing file logs "Could not load shader of type <kind> from file <path>" at error level; a part
// that fails to compile or a program that fails to link logs its info log with the file name at error level.
// A program that did not load does nothing: begin, end and every uniform call are then no-ops, as they are for
// every program while drawing is paused (ofDrawingPause); getFailedFile and getFailureLog tell why a program did
// not load (for a tool that shows the author where a shader went wrong).
// The show's shaders are GLSL 1.20 written against the fixed-function inputs (the vertex, its texture coordinate,
// the modelview-projection matrix or ftransform, the colour); the toolkit feeds them from its own state by giving
// them its own names as the files load (ofShaderBuiltins.h). A shader reading an input the toolkit does not feed
// (gl_Normal, gl_TexCoord[1], ...) fails to load, logging "<file>:<line>: built-in <name> is not fed by the
// toolkit"; its failure log then reads as a compiler's: "0:<line>(1): error: built-in <name> is not fed ...".
// A program can be moved (the one moved from is left unloaded), so a tool can hold a loaded set aside.
#pragma once

#include <string>

#include "toolkit/gl/ofRenderer.h"

class ofTexture;

class ofShader {
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;
    ofShader& operator=(const ofShader&) = delete;
    ofShader(ofShader&& other) noexcept;
    ofShader& operator=(ofShader&& other) noexcept;

    bool load(const std::string& vertexPath, const std::string& fragmentPath);
    // A program from sources in memory; `name` stands for the files in messages.
    bool loadSource(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);
    bool isLoaded() const { return inputs.program != 0; }
    void unload();

    // Why the latest load failed: the file at fault (the fragment file when only the link failed) and what the
    // compiler or linker said, or "could not be read". Both empty after a load that succeeded.
    const std::string& getFailedFile() const { return failedFile; }
    const std::string& getFailureLog() const { return failureLog; }

    void begin();
    void end();

    // Uniforms of the active program, by name; names the program does not use are ignored.
    void setUniform1f(const char* name, float value);
    // Binds `texture` to `unit` and sets the sampler `name` to that unit.
    void setUniformTexture(const char* name, const ofTexture& texture, int unit);

    // What the renderer feeds the program (its GL name and the toolkit's uniforms).
    const ofProgramInputs& getInputs() const { return inputs; }

private:
    bool link(const std::string& vertexSource, const std::string& vertexName, const std::string& fragmentSource,
              const std::string& fragmentName);
    void setFailure(const std::string& file, const std::string& log);

    ofProgramInputs inputs;
    std::string failedFile;
    std::string failureLog;
};
