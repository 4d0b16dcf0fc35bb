/*
 * Judges a load by its list of problems alone, and turns the raw texts of shader and XML failures
 * into such problems. The decision remembers only what earlier verdicts put on screen, so the
 * caller has to carry each verdict out.
 */
#include "preview/ReloadDecision.h"

#include <cctype>

#include "toolkit/gl/ofShaderLog.h"

std::string formatProblem(const LoadProblem& problem) {
    std::string text = problem.file;
    if (problem.line > 0) text += ":" + std::to_string(problem.line);
    return text + ": " + problem.message;
}

ReloadVerdict ReloadDecision::decide(const std::vector<LoadProblem>& problems) {
    latestProblems = problems;
    const bool good = problems.empty();
    // A dropped load leaves goodOnScreen as it was, since the picture stays, while latestProblems
    // already holds the new failure.
    if (!good && anythingShown) return ReloadVerdict::KeepLast;
    anythingShown = true;
    goodOnScreen = good;
    return ReloadVerdict::Show;
}

LoadProblem shaderLogProblem(const std::string& file, const std::string& log) {
    const ofShaderLogProblem first = ofShaderLogProblems(log).front();
    return {file, first.line, first.message};
}

LoadProblem xmlParseProblem(const std::string& file, int line, const std::string& errorText) {
    const std::string prefix = "Error=XML_ERROR_";
    std::string words = errorText;
    if (errorText.rfind(prefix, 0) == 0) {
        const size_t nameEnd = errorText.find(' ', prefix.size());
        words = errorText.substr(prefix.size(), nameEnd == std::string::npos ? std::string::npos : nameEnd - prefix.size());
        // The cast is needed because tolower is undefined for the negative values a plain char can
        // hold.
        for (char& c : words) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The reader's detail follows the line number it repeats.
        const size_t numbered = errorText.find("Line number=");
        const size_t colon = numbered == std::string::npos ? std::string::npos : errorText.find(": ", numbered);
        // A colon with nothing after it adds no empty parentheses.
        if (colon != std::string::npos && colon + 2 < errorText.size()) words += " (" + errorText.substr(colon + 2) + ")";
    }
    return {file, line, "not well-formed: " + words};
}
