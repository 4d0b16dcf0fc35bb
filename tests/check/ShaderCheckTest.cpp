// The shader files through the checker: each program compiled and linked as the desktop loads it and as the
// browser's build translates it, every failure an error at the file and line that the compiler blames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/CheckRun.h"
#include "check/ScriptCheck.h"
#include "support/TestSupport.h"
#include "toolkit/gl/ofRenderTarget.h"

namespace {
namespace fs = std::filesystem;

// The shader file `name` of the folder's show with its line `line` (1-based) replaced by `text`.
void replaceLine(const fs::path& folder, const std::string& name, int line, const std::string& text) {
    const fs::path path = folder / "data" / "shaders" / name;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_LE(size_t(line), lines.size()) << name;
    lines[size_t(line - 1)] = text;
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& l : lines) out << l << "\n";
}

struct ShaderCase {
    const char* what;
    const char* file;         // the shader file changed
    std::vector<std::pair<int, const char*>> lines;  // its lines replaced (1-based) and by what; none: the file removed
    std::vector<int> blamed;  // the lines the findings may name (0: the file as a whole)
    const char* opening;      // how each finding's message begins
    const char* closing;      // how each finding's message ends
    bool compilerWords;       // whether the compiler's words stand between the two
};

const char* const combineLost =
    " (the program of shaders/post.vert and shaders/post_combine.frag does not load: its pass draws a flat picture)";

const ShaderCase shaderCases[] = {
    {"a name that is not declared", "post_combine.frag",
     {{7, "    gl_FragColor = texture2DRect(cleanSourse, gl_TexCoord[0].st);"}}, {7}, "does not compile: ", combineLost,
     true},
    // A parser blames the token after the missing semicolon, which may stand on the next line.
    {"a missing semicolon", "post_combine.frag",
     {{7, "    gl_FragColor = texture2DRect(cleanSource, gl_TexCoord[0].st)"}}, {7, 8}, "does not compile: ", combineLost,
     true},
    {"an integer where GLSL ES 3.00 wants a float", "post_combine.frag",
     {{7, "    gl_FragColor = texture2DRect(cleanSource, gl_TexCoord[0].st) * 2;"}}, {7},
     "does not compile in the browser's build (as GLSL ES 3.00): ", combineLost, true},
    {"a varying that the vertex file does not write", "post_add_noise.frag",
     {{5, "varying vec2 wave;"}, {7, "    gl_FragColor = texture2DRect(source, gl_TexCoord[0].st) + vec4(wave, 0.0, 0.0);"}},
     {0}, "does not link with shaders/post.vert",
     " (the program of shaders/post.vert and shaders/post_add_noise.frag does not load: its pass draws a flat picture)",
     true},
    {"an input that the toolkit does not feed", "dashed_line.vert", {{4, "    gl_TexCoord[0] = vec4(gl_Normal, 1.0);"}},
     {4}, "does not compile: built-in gl_Normal is not fed by the toolkit",
     " (the program of shaders/dashed_line.vert and shaders/dashed_line.frag does not load: the flight arcs are drawn "
     "without it)",
     false},
    // The four passes share their vertex file: what is wrong with it is told once.
    {"a mistake in the passes' shared vertex file", "post.vert", {{6, "    gl_Position = ftransform() * undeclared;"}},
     {6}, "does not compile: ", " (the programs of shaders/post.vert do not load: their passes draw flat pictures)",
     true},
    {"a file missing", "post_vertical_blur.frag", {}, {0}, "could not be read",
     " (the program of shaders/post.vert and shaders/post_vertical_blur.frag does not load: its pass draws a flat "
     "picture)",
     false},
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

TEST(ShaderCheck, EveryFailureIsAnErrorAtTheLineTheCompilerBlames) {
    for (const ShaderCase& c : shaderCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        assembleCheckFolder(folder.path(), "");
        const fs::path changed = folder.path() / "data" / "shaders" / c.file;
        if (c.lines.empty()) fs::remove(changed);
        for (const auto& [line, text] : c.lines) replaceLine(folder.path(), c.file, line, text);
        const CheckReport report = checkDataFolder(folder.path());
        ASSERT_FALSE(report.findings.empty());
        EXPECT_EQ(checkExitStatus(report), 2);
        for (const Finding& finding : report.findings) {
            SCOPED_TRACE(formatFinding(finding));
            EXPECT_EQ(finding.file, changed.lexically_normal().string());
            EXPECT_EQ(finding.severity, Severity::Error);
            EXPECT_NE(std::find(c.blamed.begin(), c.blamed.end(), finding.line), c.blamed.end());
            EXPECT_EQ(finding.message.rfind(c.opening, 0), 0u);
            EXPECT_TRUE(endsWith(finding.message, c.closing));
            // The compiler's own words stand between the two.
            if (c.compilerWords) {
                EXPECT_GT(finding.message.size(), std::string(c.opening).size() + std::string(c.closing).size());
            }
        }
        for (size_t i = 1; i < report.findings.size(); ++i)
            EXPECT_NE(report.findings[i], report.findings[i - 1]) << "told more than once";
    }
}

// The shaders are compiled in a process of the checker's own: the caller's process is left without a GL context,
// and a driver that cannot start there (here: in an address space too small for it) costs only the shader findings.
// 128 MiB holds the checker but not the driver, whatever the machine: the driver alone maps more than that, while
// how much more it takes as it starts (a thread per core, its compiler) fits in 300 MiB on a two-core machine.
TEST(ShaderCheck, CompilesOutsideTheCallersProcess) {
    ScratchFolder folder;
    assembleCheckFolder(folder.path(), "");
    replaceLine(folder.path(), "post_combine.frag", 7, "    gl_FragColor = texture2DRect(cleanSourse, gl_TexCoord[0].st);");
    const CheckReport report = checkDataFolder(folder.path());
    EXPECT_FALSE(ofGraphicsReady());
    EXPECT_FALSE(report.findings.empty());
    const ProgramRun constrained = runProgram(checkProgram(), {}, folder.path(), nullptr, size_t{128} << 20);
    EXPECT_EQ(constrained.exitStatus, 0) << constrained.err;
    EXPECT_EQ(constrained.out.rfind("data/config.xml: 1 scene", 0), 0u) << constrained.out;
}
