// ofShaderCheck: compiles and links a program's two files as the toolkit would load them, keeping nothing and
// logging nothing, for a tool that tells an author where a shader goes wrong before the show runs.
//
// Use: a current GL context (a window's, or ofHeadlessContext.h's), then ofCheckShaderProgram per program and
// dialect, in the dialects that ofShaderDialectChecked says the context compiles:
//   - Desktop: GLSL 1.20 as the desktop compiles it, the built-ins given the toolkit's names (ofShaderBuiltins.h);
//   - Browser: its GLSL ES 3.00 translation (ofGlslEs3.h), as WebGL 2 compiles it; a desktop context compiles that
//     where it offers GLSL ES 3.00 (Mesa's does).
// Lines in the logs are those of the files. Failure: a part that does not compile gives its compiler's log (a
// built-in the toolkit does not feed, or a construct the translation refuses, reads as one); a program whose parts
// compile but do not link gives the linker's.
#pragma once

#include <string>

#include "toolkit/gl/ofGL.h"
#include "toolkit/gl/ofShaderBuiltins.h"

enum class ofShaderDialect { Desktop, Browser };

struct ofShaderCheckResult {
    std::string vertexLog;    // empty when the vertex file compiles
    std::string fragmentLog;  // empty when the fragment file compiles
    std::string linkLog;      // empty when both compile and link (or when either does not compile)
    bool ok() const { return vertexLog.empty() && fragmentLog.empty() && linkLog.empty(); }
};

// Whether the current context compiles `dialect` (desktop GLSL 1.20 always).
bool ofShaderDialectChecked(ofShaderDialect dialect);

// The texts of a program's vertex and fragment files, compiled and linked in `dialect` in the current context.
ofShaderCheckResult ofCheckShaderProgram(const std::string& vertexText, const std::string& fragmentText,
                                         ofShaderDialect dialect);

// Toolkit-internal, shared with ofShader: compiles `source` (as handed to GL) as a part of `kind`; 0 and the
// compiler's log in `log` when it does not compile.
GLuint ofCompileShaderSource(GLenum kind, const std::string& source, std::string& log);
// The info log of a program, without trailing NULs and line ends.
std::string ofProgramInfoLog(GLuint program);
