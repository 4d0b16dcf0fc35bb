#include "toolkit/gl/ofGlslEs3.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

namespace {

struct Rename {
    std::string_view from;
    std::string_view vertex;    // the name in a vertex shader
    std::string_view fragment;  // the name in a fragment shader
};
constexpr Rename renames[] = {
    {"attribute", "in", "attribute"},  // "attribute" in a fragment shader stays, and fails to compile as it should
    {"varying", "out", "in"},
    {"sampler2DRect", "sampler2D", "sampler2D"},
    {"texture2DRect", "ofTextureRect", "ofTextureRect"},
    {"texture2D", "texture", "texture"},
    {"texture2DProj", "textureProj", "textureProj"},
    {"textureCube", "texture", "texture"},
    {"gl_FragColor", "gl_FragColor", "ofFragColor"},
};

// The built-ins of GLSL ES 3.00 that keep their names.
constexpr std::string_view es3BuiltIns[] = {
    "gl_Position", "gl_PointSize", "gl_VertexID", "gl_InstanceID", "gl_FragCoord", "gl_FrontFacing",
    "gl_PointCoord", "gl_FragDepth", "gl_DepthRange",
};

// Names of GLSL 1.20 that GLSL ES 3.00 lacks, beside the gl_ built-ins.
constexpr std::string_view desktopOnly[] = {
    "texture1D", "texture1DProj", "texture1DLod", "texture1DProjLod", "texture2DLod", "texture2DProjLod",
    "texture3D", "texture3DProj", "texture3DLod", "texture3DProjLod", "textureCubeLod", "texture2DRectProj",
    "shadow1D", "shadow2D", "shadow1DProj", "shadow2DProj", "shadow1DLod", "shadow2DLod", "shadow1DProjLod",
    "shadow2DProjLod", "shadow2DRect", "shadow2DRectProj", "sampler1D", "sampler1DShadow", "sampler2DRectShadow",
    "ftransform",
};

template <typename List>
bool listed(const List& list, std::string_view name) {
    for (std::string_view entry : list)
        if (entry == name) return true;
    return false;
}

bool identifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view trimmed(std::string_view line) {
    size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// The comment that a directive's line ends with (from its first "/*" or "//"): it stays when the directive goes.
std::string commentOf(const std::string& line) {
    const size_t start = std::min(line.find("/*"), line.find("//"));
    return start == std::string::npos ? std::string() : line.substr(start);
}

// The declarations that follow "#version 300 es".
std::string prelude(ofShaderStage stage) {
    std::string text = "precision highp float;\nprecision highp int;\n";
    text += "vec4 ofTextureRect(sampler2D s, vec2 pixel) { return texture(s, pixel / vec2(textureSize(s, 0))); }\n";
    if (stage == ofShaderStage::Fragment) text += "out vec4 ofFragColor;\n";
    return text;
}

}  // namespace

ofGlslTranslation ofTranslateToGlslEs3(const std::string& source, ofShaderStage stage) {
    const bool vertex = stage == ofShaderStage::Vertex;
    std::ostringstream out;
    bool versionSeen = false;
    bool inBlockComment = false;
    int lineNumber = 0;
    std::istringstream lines(source);
    std::string line;
    std::string body;
    // The GLSL preprocessor takes no quotes, so the problem's names stand bare in the #error line.
    auto fail = [&](const std::string& what) {
        const std::string failing =
            "#version 300 es\n#line " + std::to_string(lineNumber) + "\n#error " + what + "\n";
        return ofGlslTranslation{failing, lineNumber, what};
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::string_view directive = trimmed(line);
        if (!inBlockComment && directive.substr(0, 8) == "#version") {
            if (versionSeen) return fail("a second version directive");
            versionSeen = true;
            // A comment on the line stays on it, in the body, so that a block comment it opens still holds what
            // follows; the #line directive then names the version line itself.
            line = commentOf(line);
            out << "#version 300 es\n" << prelude(stage) << "#line " << (line.empty() ? lineNumber + 1 : lineNumber) << "\n";
            if (line.empty()) continue;
        } else if (!inBlockComment && directive.substr(0, 10) == "#extension") {
            if (directive.find("GL_ARB_texture_rectangle") == std::string_view::npos)
                return fail("extension " + std::string(trimmed(directive.substr(10))) + " has no GLSL ES 3.00 form");
            line = commentOf(line);  // the line stays, without the directive, so the numbering holds
        }
        std::string translated;
        for (size_t i = 0; i < line.size();) {
            if (inBlockComment) {
                const size_t end = line.find("*/", i);
                const size_t stop = end == std::string::npos ? line.size() : end + 2;
                translated.append(line, i, stop - i);
                inBlockComment = end == std::string::npos;
                i = stop;
            } else if (line.compare(i, 2, "//") == 0) {
                translated.append(line, i, std::string::npos);
                break;
            } else if (line.compare(i, 2, "/*") == 0) {
                translated += "/*";
                inBlockComment = true;
                i += 2;
            } else if (identifierStart(line[i]) && (i == 0 || !identifierPart(line[i - 1]))) {
                size_t end = i;
                while (end < line.size() && identifierPart(line[end])) ++end;
                const std::string_view name(line.data() + i, end - i);
                std::string_view replacement = name;
                for (const Rename& rename : renames)
                    if (rename.from == name) replacement = vertex ? rename.vertex : rename.fragment;
                if (replacement == name && (listed(desktopOnly, name) ||
                                            (name.substr(0, 3) == "gl_" && !listed(es3BuiltIns, name))))
                    return fail(std::string(name) + " has no GLSL ES 3.00 form that the toolkit knows");
                translated += replacement;
                i = end;
            } else {
                translated += line[i++];
            }
        }
        body += translated + "\n";
    }
    if (!versionSeen) out << "#version 300 es\n" << prelude(stage) << "#line 1\n";
    out << body;
    return ofGlslTranslation{out.str(), 0, {}};
}
