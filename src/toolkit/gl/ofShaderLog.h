// ofShaderLog: where a GLSL compiler's log puts the blame. Pure text, no GL.
//
// Compilers write their messages in a few forms: "0:12(5): error: ..." (Mesa), "ERROR: 0:12: ..." and
// "0(12) : error C0000: ..." (others). Lines are those of the source handed to the compiler, which the toolkit keeps
// equal to the file's own (ofShaderBuiltins.h, ofGlslEs3.h).
#pragma once

#include <string>
#include <vector>

struct ofShaderLogProblem {
    int line = 0;         // the source line blamed; 0 when the log names none
    std::string message;  // the compiler's words after the place ("error: syntax error, unexpected ...")
    bool operator==(const ofShaderLogProblem&) const = default;
};

// Every message of `log` that names a line, in order; when none does, one at line 0 with the log's first line
// ("failed" for an empty log).
std::vector<ofShaderLogProblem> ofShaderLogProblems(const std::string& log);
