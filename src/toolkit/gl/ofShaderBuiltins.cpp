#include "toolkit/gl/ofShaderBuiltins.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace {

// The declarations a rewritten name needs, in the order they are put in front of the code.
enum Declaration { VertexAttribute, TexCoordAttribute, ModelViewProjection, CurrentColor, FrontColor, TexCoord, DeclarationCount };

const char* declarationText(Declaration declaration) {
    switch (declaration) {
        case VertexAttribute: return "attribute vec4 ofVertex; ";
        case TexCoordAttribute: return "attribute vec4 ofMultiTexCoord0; ";
        case ModelViewProjection: return "uniform mat4 ofModelViewProjectionMatrix; ";
        case CurrentColor: return "uniform vec4 ofCurrentColor; ";
        case FrontColor: return "varying vec4 ofFrontColor; ";
        case TexCoord: return "varying vec4 ofTexCoord0; ";
        default: return "";
    }
}

// Names every GLSL has, which stay as they are.
constexpr std::string_view keptBuiltins[] = {"gl_Position", "gl_PointSize", "gl_FragColor",
                                             "gl_FragCoord", "gl_FrontFacing", "gl_PointCoord"};

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Scanner {
    const std::string& text;
    size_t at = 0;

    void skipBlanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    // Consumes `c` after blanks; false (and nothing consumed) when something else comes.
    bool take(char c) {
        const size_t start = at;
        skipBlanks();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        at = start;
        return false;
    }
    // Consumes "[ 0 ]" after blanks, or as much of a subscript as there is (returned for the message).
    bool takeSubscriptZero(std::string& written) {
        const size_t start = at;
        if (!take('[')) return false;
        skipBlanks();
        const size_t digits = at;
        while (at < text.size() && isIdentifierChar(text[at])) ++at;
        written = "[" + text.substr(digits, at - digits) + "]";
        const bool zero = text.compare(digits, at - digits, "0") == 0;
        if (zero && take(']')) return true;
        at = start;
        return false;
    }
};

// Moves `at` past blanks and comments on the line ending at `lineEnd`, carrying `inComment` across lines.
size_t skipBlanksAndComments(const std::string& source, size_t at, size_t lineEnd, bool& inComment) {
    while (at < lineEnd) {
        if (inComment) {
            const size_t close = source.find("*/", at);
            if (close == std::string::npos || close >= lineEnd) return lineEnd;
            at = close + 2;
            inComment = false;
        } else if (source[at] == ' ' || source[at] == '\t' || source[at] == '\r') {
            ++at;
        } else if (source.compare(at, 2, "//") == 0) {
            return lineEnd;
        } else if (source.compare(at, 2, "/*") == 0) {
            inComment = true;
            at += 2;
        } else {
            break;
        }
    }
    return at;
}

// Moves past the rest of the line (a directive or code), keeping track of a block comment that it opens.
void skipRestOfLine(const std::string& source, size_t at, size_t lineEnd, bool& inComment) {
    while ((at = skipBlanksAndComments(source, at, lineEnd, inComment)) < lineEnd) ++at;
}

// Where the declarations go: just before the first code outside every #if block, after the directives, blank
// lines and comments that lead up to it, so every directive still starts its line and no line is added.
size_t declarationPoint(const std::string& source) {
    bool inComment = false;
    int conditionalDepth = 0;
    for (size_t lineStart = 0; lineStart < source.size();) {
        size_t lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = source.size();
        const size_t first = skipBlanksAndComments(source, lineStart, lineEnd, inComment);
        if (first < lineEnd) {
            if (source[first] == '#') {
                size_t name = first + 1;
                while (name < lineEnd && (source[name] == ' ' || source[name] == '\t')) ++name;
                const std::string_view directive(source.data() + name, lineEnd - name);
                if (directive.starts_with("if")) ++conditionalDepth;  // #if, #ifdef, #ifndef
                else if (directive.starts_with("endif") && conditionalDepth > 0) --conditionalDepth;
            } else if (conditionalDepth == 0) {
                return first;
            }
            skipRestOfLine(source, first, lineEnd, inComment);
        }
        lineStart = lineEnd + 1;
    }
    return source.size();
}

}  // namespace

ofBuiltinRewrite ofRewriteShaderBuiltins(const std::string& source, ofShaderStage stage) {
    const bool vertex = stage == ofShaderStage::Vertex;
    ofBuiltinRewrite result;
    bool used[DeclarationCount] = {};
    std::string code;
    code.reserve(source.size() + 256);
    Scanner scan{source};
    int line = 1;
    auto fail = [&](std::string builtin) {
        result.line = line;
        result.builtin = std::move(builtin);
        return result;
    };
    while (scan.at < source.size()) {
        const char c = source[scan.at];
        if (c == '/' && scan.at + 1 < source.size() && (source[scan.at + 1] == '/' || source[scan.at + 1] == '*')) {
            const bool block = source[scan.at + 1] == '*';
            size_t end = block ? source.find("*/", scan.at + 2) : source.find('\n', scan.at);
            end = end == std::string::npos ? source.size() : end + (block ? 2 : 0);
            for (size_t i = scan.at; i < end; ++i) line += source[i] == '\n';
            code.append(source, scan.at, end - scan.at);
            scan.at = end;
            continue;
        }
        if (!isIdentifierStart(c)) {
            line += c == '\n';
            code += c;
            ++scan.at;
            continue;
        }
        const size_t start = scan.at;
        while (scan.at < source.size() && isIdentifierChar(source[scan.at])) ++scan.at;
        const std::string_view name(source.data() + start, scan.at - start);
        if (name == "ftransform") {
            const size_t afterName = scan.at;
            if (scan.take('(') && scan.take(')')) {
                if (!vertex) return fail("ftransform");
                code += "(ofModelViewProjectionMatrix * ofVertex)";
                used[ModelViewProjection] = used[VertexAttribute] = true;
            } else {
                scan.at = afterName;
                code += name;
            }
            continue;
        }
        if (!name.starts_with("gl_")) {
            code += name;
            continue;
        }
        if (std::find(std::begin(keptBuiltins), std::end(keptBuiltins), name) != std::end(keptBuiltins)) {
            code += name;
        } else if (name == "gl_Vertex" && vertex) {
            code += ofVertexName;
            used[VertexAttribute] = true;
        } else if (name == "gl_MultiTexCoord0" && vertex) {
            code += ofTexCoordName;
            used[TexCoordAttribute] = true;
        } else if (name == "gl_ModelViewProjectionMatrix") {
            code += ofModelViewProjectionName;
            used[ModelViewProjection] = true;
        } else if (name == "gl_Color") {
            code += vertex ? ofCurrentColorName : "ofFrontColor";
            used[vertex ? CurrentColor : FrontColor] = true;
        } else if (name == "gl_FrontColor" && vertex) {
            code += "ofFrontColor";
            used[FrontColor] = true;
        } else if (name == "gl_TexCoord") {
            std::string subscript;
            if (!scan.takeSubscriptZero(subscript)) return fail("gl_TexCoord" + subscript);
            code += "ofTexCoord0";
            used[TexCoord] = true;
        } else {
            return fail(std::string(name));
        }
    }
    std::string declarations;
    for (int d = 0; d < DeclarationCount; ++d) {
        if (used[d]) declarations += declarationText(static_cast<Declaration>(d));
    }
    // The declaration point is found in the rewritten code: comments and directives are unchanged by the rewrite.
    const size_t point = declarationPoint(code);
    // A text that ends on a directive without a line end: the declarations go on a line of their own after it,
    // never into the directive's text.
    if (point == code.size() && point > 0 && code.back() != '\n' && !declarations.empty()) declarations.insert(0, "\n");
    result.ok = true;
    result.source = code.substr(0, point) + declarations + code.substr(point);
    return result;
}
