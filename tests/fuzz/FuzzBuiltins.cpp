// Fuzz target: the built-in rewrite of a shader file (ofShaderBuiltins), in both stages. Beyond not crashing:
//   - a refusal names a built-in the toolkit does not feed and a line of the file where it is written, and
//     holds no source;
//   - a rewrite keeps every line at its number: a line that names no built-in comes out as it went in, but for
//     the one line that the declarations are put in (just before its first code, after the blanks and comments
//     that lead up to it; or a last line of their own, after a file that ends on a directive);
//   - the declarations stand together, in code, with nothing but blanks and comments before them on their line,
//     and never in front of a directive, so every directive still starts its line;
//   - the rewritten text reads only what the toolkit feeds: rewriting it again changes nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ShaderLines.h"
#include "toolkit/gl/ofShaderBuiltins.h"

namespace {

[[noreturn]] void fail(const char* what, ofShaderStage stage, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz_builtins: %s (%s stage)\n", what, stage == ofShaderStage::Vertex ? "vertex" : "fragment");
    if (!detail.empty()) std::fprintf(stderr, "at: %.*s\n", static_cast<int>(std::min<size_t>(detail.size(), 300)), detail.data());
    std::abort();
}

// The declarations the rewrite may put in front of a line, in the order it puts them.
constexpr std::string_view declarations[] = {
    "attribute vec4 ofVertex; ", "attribute vec4 ofMultiTexCoord0; ", "uniform mat4 ofModelViewProjectionMatrix; ",
    "uniform vec4 ofCurrentColor; ", "varying vec4 ofFrontColor; ", "varying vec4 ofTexCoord0; ",
};

// True when `prefix` is a non-empty run of the declarations, each at most once, in their order.
bool isDeclarationRun(std::string_view prefix) {
    if (prefix.empty()) return false;
    for (std::string_view declaration : declarations)
        if (prefix.starts_with(declaration)) prefix.remove_prefix(declaration.size());
    return prefix.empty();
}

// Where the declarations stand in `out`, the line `in` with them put in somewhere; npos when `out` is not that.
// Where on the line they may stand is judged on the whole text (checkDeclarationsPlace).
size_t declarationsAt(std::string_view in, std::string_view out) {
    if (out.size() <= in.size()) return std::string_view::npos;
    const size_t added = out.size() - in.size();
    for (size_t at = 0; at <= in.size(); ++at) {
        if (out.substr(0, at) == in.substr(0, at) && out.substr(at + added) == in.substr(at) &&
            isDeclarationRun(out.substr(at, added)))
            return at;
    }
    return std::string_view::npos;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether the bytes of `text` from `from` to `to` hold nothing but blanks and comments (`parts` being
// textParts(text); the "/" that opens a comment is read with it).
bool onlyBlanksAndComments(std::string_view text, const std::vector<TextPart>& parts, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const bool opensComment = text[i] == '/' && i + 1 < text.size() && parts[i + 1] != TextPart::Code;
        if (parts[i] == TextPart::Code && !isBlank(text[i]) && !opensComment) return false;
    }
    return true;
}

bool namesBuiltin(std::string_view line) {
    return line.find("gl_") != std::string_view::npos || line.find("ftransform") != std::string_view::npos;
}

void checkRefusal(const std::string& source, const ofBuiltinRewrite& result, ofShaderStage stage) {
    if (!result.source.empty()) fail("a refusal holds source", stage);
    if (!result.builtin.starts_with("gl_") && result.builtin != "ftransform") fail("a refusal names no built-in", stage, result.builtin);
    const std::vector<std::string_view> lines = shaderLines(source);
    if (result.line < 1 || static_cast<size_t>(result.line) > lines.size()) fail("a refusal names a line outside the file", stage);
    const std::string written = result.builtin.substr(0, result.builtin.find('['));
    if (lines[result.line - 1].find(written) == std::string_view::npos)
        fail("a refusal names a line where its built-in is not written", stage, lines[result.line - 1]);
}

// The declarations the rewrite put in: one run, at the start of a line or just after the end of a comment, and
// in code, where the compiler reads it, unless the text ends inside a block comment (it does not compile then,
// wherever they go). Judged when the file holds none of their texts and nothing that a renaming turns into one,
// so that every declaration found in the rewritten text was put there.
void checkDeclarationsPlace(const std::string& source, const std::string& rewritten, ofShaderStage stage) {
    if (source.find("vec4 gl_") != std::string::npos || source.find("mat4 gl_") != std::string::npos) return;
    for (std::string_view declaration : declarations)
        if (source.find(declaration) != std::string::npos) return;
    size_t start = std::string::npos, end = 0;
    for (std::string_view declaration : declarations) {
        const size_t at = rewritten.find(declaration);
        if (at == std::string::npos) continue;
        if (rewritten.find(declaration, at + 1) != std::string::npos) fail("a declaration was put in twice", stage);
        start = std::min(start, at);
        end = std::max(end, at + declaration.size());
    }
    if (start == std::string::npos) return;
    if (!isDeclarationRun(std::string_view(rewritten).substr(start, end - start)))
        fail("the declarations were put apart", stage, rewritten.substr(start));
    const std::vector<TextPart> parts = textParts(rewritten);
    if (parts.back() == TextPart::BlockComment) return;
    if (parts[start] != TextPart::Code) fail("the declarations were put inside a comment", stage, rewritten.substr(start));
    const size_t lineStart = start == 0 ? 0 : rewritten.rfind('\n', start - 1) + 1;
    if (!onlyBlanksAndComments(rewritten, parts, lineStart, start))
        fail("the declarations were put after code on their line", stage, rewritten.substr(lineStart));
    size_t next = end;
    while (next < rewritten.size() && rewritten[next] != '\n' && onlyBlanksAndComments(rewritten, parts, next, next + 1)) ++next;
    if (next < rewritten.size() && rewritten[next] == '#')
        fail("the declarations were put in front of a directive", stage, rewritten.substr(lineStart));
}

void checkRewrite(const std::string& source, const ofBuiltinRewrite& result, ofShaderStage stage) {
    if (result.line != 0 || !result.builtin.empty()) fail("a rewrite names a refusal", stage);
    const std::vector<std::string_view> in = shaderLines(source);
    std::vector<std::string_view> out = shaderLines(result.source);
    bool declared = false;
    // A text that ends on a directive gets its declarations on a last line of their own (outside any comment,
    // but when the text ends inside one).
    if (out.size() == in.size() + 1 && isDeclarationRun(out.back())) {
        out.pop_back();
        declared = true;
    }
    if (in.size() != out.size()) fail("the rewrite changed the number of lines", stage);
    for (size_t i = 0; i < in.size(); ++i) {
        if (namesBuiltin(in[i]) || in[i] == out[i]) continue;
        const size_t at = declared ? std::string_view::npos : declarationsAt(in[i], out[i]);
        if (at == std::string_view::npos) fail("a line that names no built-in changed", stage, in[i]);
        declared = true;
    }
    checkDeclarationsPlace(source, result.source, stage);
    const ofBuiltinRewrite again = ofRewriteShaderBuiltins(result.source, stage);
    if (!again.ok) fail("the rewritten text reads an input the toolkit does not feed", stage, again.builtin);
    if (again.source != result.source) fail("rewriting the rewritten text changed it", stage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    for (ofShaderStage stage : {ofShaderStage::Vertex, ofShaderStage::Fragment}) {
        const ofBuiltinRewrite result = ofRewriteShaderBuiltins(source, stage);
        if (result.ok)
            checkRewrite(source, result, stage);
        else
            checkRefusal(source, result, stage);
    }
    return 0;
}
