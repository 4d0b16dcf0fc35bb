// The shader files: each program the production loads, compiled and linked as the desktop loads it (GLSL 1.20) and
// as the browser's build does (its GLSL ES 3.00 translation), in a GL context of the tool's own.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/PostProcessing.h"
#include "check/Checks.h"
#include "toolkit/app/ofHeadlessContext.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofShaderCheck.h"
#include "toolkit/gl/ofShaderLog.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofFileBuffer.h"
#include "toolkit/utils/ofIsolated.h"

namespace {
struct ProgramFile {
    std::string name;  // as the production names it, "shaders/post.vert"
    std::string path;  // from the show's folder, "data/shaders/post.vert"
    bool read = false;
    std::string text;
};

ProgramFile readFile(const char* name) {
    ProgramFile file;
    file.name = name;
    file.path = ofToDataPath(name);
    ofBuffer buffer;
    file.read = buffer.load(file.path) && buffer.size() > 0;
    if (file.read) file.text = buffer.getText();
    return file;
}

// "shaders/post.vert and shaders/post_combine.frag".
std::string programName(const ProgramFile& vertex, const ProgramFile& fragment) {
    return vertex.name + " and " + fragment.name;
}

// What the lost program costs the picture.
std::string consequence(const ProgramFile& vertex, const ProgramFile& fragment) {
    const std::string program = "the program of " + programName(vertex, fragment) + " does not load: ";
    if (fragment.name == shaderFiles::dashedLineFragment) return program + "the flight arcs are drawn without it";
    return program + "its pass draws a flat picture";
}

// What a fault of `file` costs the picture: its program's loss, or every pass's when the passes share it.
std::string costOfFile(const ProgramFile& file, const ProgramFile& vertex, const ProgramFile& fragment) {
    const auto uses = std::count_if(std::begin(shaderFiles::programs), std::end(shaderFiles::programs),
                                    [&](const shaderFiles::Program& p) { return file.name == p.vertex || file.name == p.fragment; });
    if (uses > 1) return "the programs of " + file.name + " do not load: their passes draw flat pictures";
    return consequence(vertex, fragment);
}

// One error per message of the compiler's log that names a line (its warnings left out when it has errors).
class ShaderFindings {
public:
    explicit ShaderFindings(FindingList& findings) : findings(findings) {}

    void addLog(const std::string& file, const std::string& log, const std::string& what, const std::string& cost) {
        std::vector<ofShaderLogProblem> problems = ofShaderLogProblems(log);
        const auto isWarning = [](const ofShaderLogProblem& p) { return p.message.rfind("warning", 0) == 0; };
        if (!std::all_of(problems.begin(), problems.end(), isWarning))
            problems.erase(std::remove_if(problems.begin(), problems.end(), isWarning), problems.end());
        for (const ofShaderLogProblem& problem : problems) {
            std::string words = problem.message;
            if (words.rfind("error: ", 0) == 0) words.erase(0, 7);
            add({file, problem.line, Severity::Error, what + ": " + words + " (" + cost + ")"});
        }
    }

    void add(Finding finding) {
        // The passes share their vertex file: what is wrong with it is told once.
        if (std::find(added.begin(), added.end(), finding) != added.end()) return;
        added.push_back(finding);
        findings.add(std::move(finding));
    }

private:
    FindingList& findings;
    std::vector<Finding> added;
};

// Compiles and links one program in `dialect`; false when it fails there (each failure added).
bool checkProgram(const ProgramFile& vertex, const ProgramFile& fragment, ofShaderDialect dialect,
                  ShaderFindings& found) {
    const ofShaderCheckResult result = ofCheckShaderProgram(vertex.text, fragment.text, dialect);
    if (result.ok()) return true;
    const std::string cost = consequence(vertex, fragment);
    const std::string compile = dialect == ofShaderDialect::Desktop
                                    ? "does not compile"
                                    : "does not compile in the browser's build (as GLSL ES 3.00)";
    if (!result.vertexLog.empty())
        found.addLog(vertex.path, result.vertexLog, compile, costOfFile(vertex, vertex, fragment));
    if (!result.fragmentLog.empty())
        found.addLog(fragment.path, result.fragmentLog, compile, costOfFile(fragment, vertex, fragment));
    if (!result.linkLog.empty()) {
        const std::string link = dialect == ofShaderDialect::Desktop ? "does not link with " + vertex.name
                                                                     : "does not link with " + vertex.name +
                                                                           " in the browser's build (as GLSL ES 3.00)";
        found.addLog(fragment.path, result.linkLog, link, cost);
    }
    return false;
}

using ProgramFiles = std::vector<std::pair<ProgramFile, ProgramFile>>;

// Compiles and links every program in the current context (each failure added to `found`).
void compilePrograms(const ProgramFiles& programs, ShaderFindings& found) {
    const bool browser = ofShaderDialectChecked(ofShaderDialect::Browser);
    for (const auto& [vertex, fragment] : programs) {
        // What fails on the desktop fails the browser too; the browser's own failures are told once the desktop's
        // are mended.
        if (checkProgram(vertex, fragment, ofShaderDialect::Desktop, found) && browser)
            checkProgram(vertex, fragment, ofShaderDialect::Browser, found);
    }
}

// Findings as text, each its file, line and message ended by NULs (which neither a path nor a compiler's log holds).
std::string encode(const FindingList& findings) {
    std::string text;
    for (const Finding& finding : findings.sorted())
        text += finding.file + '\0' + std::to_string(finding.line) + '\0' + finding.message + '\0';
    return text;
}

void decode(const std::string& text, ShaderFindings& found) {
    size_t at = 0;
    auto next = [&](std::string& part) {
        const size_t end = text.find('\0', at);
        if (end == std::string::npos) return false;
        part = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string file, line, message;
    while (next(file) && next(line) && next(message)) found.add({file, std::atoi(line.c_str()), Severity::Error, message});
}

// How long compiling the show's shaders is waited for: a software rasteriser starts and compiles them in well under
// a second.
constexpr double compileTimeoutSeconds = 30;
}  // namespace

void checkShaders(FindingList& findings) {
    ShaderFindings found(findings);
    ProgramFiles programs;
    for (const shaderFiles::Program& program : shaderFiles::programs) {
        ProgramFile vertex = readFile(program.vertex), fragment = readFile(program.fragment);
        for (const ProgramFile* file : {&vertex, &fragment}) {
            if (!file->read)
                found.add({file->path, 0, Severity::Error, "could not be read (" + costOfFile(*file, vertex, fragment) + ")"});
        }
        if (vertex.read && fragment.read) programs.emplace_back(std::move(vertex), std::move(fragment));
    }
    if (programs.empty()) return;
    // A program with a window compiles in the window's context. Without one the shaders are compiled in a headless
    // context, in a process of its own: a GL driver that cannot start here (in a small address space, say) aborts
    // that process only, and the check goes on without what it would have found.
    if (ofGraphicsReady()) return compilePrograms(programs, found);
    const std::optional<std::string> compiled = ofRunIsolated(
        [&programs] {
            FindingList failures;
            ShaderFindings inChild(failures);
            if (ofHeadlessContextCurrent()) compilePrograms(programs, inChild);
            return encode(failures);
        },
        compileTimeoutSeconds);
    if (compiled) decode(*compiled, found);
}
