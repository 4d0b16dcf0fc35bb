/*
 * Loads every listed program in turn and gathers one line of text for each distinct failure, so an
 * empty list means that all of them loaded.
 */
#include "capture/ShaderGate.h"

#include <algorithm>

#include "app/PostProcessing.h"
#include "toolkit/gl/ofShader.h"
#include "toolkit/gl/ofShaderLog.h"
#include "toolkit/utils/ofDataPath.h"

std::vector<std::string> shaderFailures() {
    std::vector<std::string> failures;
    for (const shaderFiles::Program& files : shaderFiles::programs) {
        ofShader program;
        if (program.load(files.vertex, files.fragment)) continue;
        // Only the first problem of a log is told.
        const ofShaderLogProblem problem = ofShaderLogProblems(program.getFailureLog()).front();
        std::string failure = ofToDataPath(program.getFailedFile());
        if (problem.line > 0) failure += ":" + std::to_string(problem.line);
        failure += ": " + problem.message;
        // Whole texts are compared, so one file with two different messages is told twice.
        if (std::find(failures.begin(), failures.end(), failure) == failures.end()) failures.push_back(failure);
    }
    return failures;
}
