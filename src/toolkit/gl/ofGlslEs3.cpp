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

// Names that GLSL ES 3.00 keeps for itself and GLSL 1.20 leaves to the author: its keywords and reserved words, and
// its built-in functions (the words that GLSL 1.20 reserves too, such as precision or switch, stay: a shader can
// only mean them as GLSL ES has them). A shader's own name among them (a uniform called "texture", a function "round") is
// given ofGlslEs3NamePrefix throughout the shader, so it neither clashes nor hides the built-in that the translation
// calls.
constexpr std::string_view esOwnNames[] = {
    // keywords and reserved words
    "layout", "flat", "smooth", "uint", "uvec2", "uvec3", "uvec4", "samplerCubeShadow", "sampler2DArray", "sampler2DArrayShadow",
    "isampler2D", "isampler3D", "isamplerCube", "isampler2DArray", "usampler2D", "usampler3D", "usamplerCube",
    "usampler2DArray", "coherent", "restrict", "readonly", "writeonly", "resource", "atomic_uint", "noperspective",
    "patch", "sample", "subroutine", "common", "partition", "active", "superp", "filter", "image1D", "image2D",
    "image3D", "imageCube", "iimage1D", "iimage2D", "iimage3D", "iimageCube", "uimage1D", "uimage2D", "uimage3D",
    "uimageCube", "image1DArray", "image2DArray", "iimage1DArray", "iimage2DArray", "uimage1DArray",
    "uimage2DArray", "imageBuffer", "iimageBuffer", "uimageBuffer", "sampler1DArray", "sampler1DArrayShadow",
    "isampler1D", "isampler1DArray", "usampler1D", "usampler1DArray", "isampler2DRect", "usampler2DRect",
    "samplerBuffer", "isamplerBuffer", "usamplerBuffer", "sampler2DMS", "isampler2DMS", "usampler2DMS",
    "sampler2DMSArray", "isampler2DMSArray", "usampler2DMSArray",
    // built-in functions
    "sinh", "cosh", "tanh", "asinh", "acosh", "atanh", "trunc", "round", "roundEven", "modf", "isnan", "isinf",
    "floatBitsToInt", "floatBitsToUint", "intBitsToFloat", "uintBitsToFloat", "packSnorm2x16", "unpackSnorm2x16",
    "packUnorm2x16", "unpackUnorm2x16", "packHalf2x16", "unpackHalf2x16", "determinant", "inverse", "texture",
    "textureProj", "textureLod", "textureOffset", "texelFetch", "texelFetchOffset", "textureProjOffset",
    "textureLodOffset", "textureProjLod", "textureProjLodOffset", "textureGrad", "textureGradOffset",
    "textureProjGrad", "textureProjGradOffset", "textureSize",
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

// A whole integer literal of GLSL (decimal, octal or hexadecimal) as a float literal of the same value; "" for
// any other token.
std::string asFloatLiteral(std::string_view token) {
    const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    const size_t digitsFrom = hex ? 2 : 0;
    if (token.size() > 12 || token.size() == digitsFrom) return "";
    for (size_t i = digitsFrom; i < token.size(); ++i)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(token[i])) : std::isdigit(static_cast<unsigned char>(token[i])))) return "";
    const bool octal = !hex && token.size() > 1 && token[0] == '0';
    return std::to_string(std::stoll(std::string(token.substr(digitsFrom)), nullptr, hex ? 16 : octal ? 8 : 10)) + ".0";
}

// Follows a float declaration ("float gain = 2, bias = -1;") through the code, so that an integer literal that is
// a whole initialiser can be written as a float literal: GLSL 1.20 converts it, GLSL ES 3.00 refuses it.
struct FloatDeclaration {
    bool inside = false;         // after "float", up to the ';' that ends the declaration
    bool atInitialiser = false;  // just after one of its '=' (and a minus sign)
    char previous = 0;           // the last character of the code that is not a blank

    void identifier(std::string_view name) {
        if (name == "float") inside = true;
        atInitialiser = false;
        previous = 'a';
    }
    void character(char c, char next) {
        if (c == ' ' || c == '\t' || c == '\r') return;
        const bool assignment = c == '=' && next != '=' && std::string_view("=!<>+-*/%&|^").find(previous) == std::string_view::npos;
        if (c == ';' || c == '(' || c == ')' || c == '{' || c == '}') inside = false;
        if (!(c == '-' && atInitialiser)) atInitialiser = inside && assignment;
        previous = c;
    }
    // Whether the literal just read is a whole initialiser: `rest` (what follows it) goes on with ',' or ';'.
    bool literalIsInitialiser(std::string_view rest) const {
        const std::string_view after = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t\r")));
        return inside && atInitialiser && !after.empty() && (after[0] == ',' || after[0] == ';');
    }
};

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
    FloatDeclaration declaration;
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
            // The comments and blank lines before it follow the prelude, still numbered from line 1. A comment on
            // the line stays on it, in the body, so that a block comment it opens still holds what follows; the
            // #line directive then names the version line itself.
            out << "#version 300 es\n" << prelude(stage);
            if (!body.empty()) out << "#line 1\n" << body;
            body.clear();
            line = commentOf(line);
            out << "#line " << (line.empty() ? lineNumber + 1 : lineNumber) << "\n";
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
                if (replacement == name && listed(esOwnNames, name)) translated += ofGlslEs3NamePrefix;
                translated += replacement;
                declaration.identifier(name);
                i = end;
            } else if (std::isdigit(static_cast<unsigned char>(line[i])) && (i == 0 || (!identifierPart(line[i - 1]) && line[i - 1] != '.'))) {
                // A number, read whole: digits, letters (a base, an exponent) and dots, a sign after an exponent.
                size_t end = i;
                while (end < line.size() && (identifierPart(line[end]) || line[end] == '.' ||
                                             ((line[end] == '+' || line[end] == '-') && (line[end - 1] == 'e' || line[end - 1] == 'E'))))
                    ++end;
                const std::string_view number(line.data() + i, end - i);
                const std::string asFloat = asFloatLiteral(number);
                if (!asFloat.empty() && declaration.literalIsInitialiser(std::string_view(line).substr(end))) translated += asFloat;
                else translated += number;
                declaration.identifier(number);
                i = end;
            } else {
                declaration.character(line[i], i + 1 < line.size() ? line[i + 1] : '\n');
                translated += line[i++];
            }
        }
        body += translated + "\n";
    }
    if (!versionSeen) out << "#version 300 es\n" << prelude(stage) << "#line 1\n";
    out << body;
    return ofGlslTranslation{out.str(), 0, {}};
}

bool ofGlslEs3Renames(std::string_view name) { return listed(esOwnNames, name); }
