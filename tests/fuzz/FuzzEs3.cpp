// Fuzz target: the GLSL ES 3.00 translation of a shader file (ofGlslEs3), in both stages, of the bytes as they
// are and, as the browser build runs it, of the built-in rewrite's text. Beyond not crashing:
//   - a refusal names a line of the file, where what it refuses stands in code (not in a comment), and its text is
//     the one that fails to compile there with the problem;
//   - a translation starts with "#version 300 es" and its header ends in a #line directive; every line keeps its
//     number (whatever stands before the #version line), and a line that names nothing the
//     translation renames comes out as it went in (a #version or #extension line as the comment it ends with,
//     or empty);
//   - a line inside a comment that an earlier line opened is inside one still, and that comment comes out as it
//     went in;
//   - a translation names nothing that GLSL ES 3.00 lacks: translating it again refuses nothing;
//   - after the rewrite, the only built-in refused is the fragment output written in a vertex shader.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ShaderLines.h"
#include "toolkit/gl/ofGlslEs3.h"
#include "toolkit/gl/ofShaderBuiltins.h"

namespace {

[[noreturn]] void fail(const char* what, ofShaderStage stage, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz_es3: %s (%s stage)\n", what, stage == ofShaderStage::Vertex ? "vertex" : "fragment");
    if (!detail.empty()) std::fprintf(stderr, "at: %.*s\n", static_cast<int>(std::min<size_t>(detail.size(), 300)), detail.data());
    std::abort();
}

// The desktop names the translation rewrites; a line without any of them is left as it is.
constexpr std::string_view renamed[] = {"attribute", "varying", "sampler2DRect", "texture2D", "textureCube", "gl_FragColor"};

std::string_view trimmed(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// Whether the translation may change `line`: it names a desktop name above, or a word that GLSL ES 3.00 keeps
// for itself (which takes ofGlslEs3NamePrefix), or holds a digit (an integer that initialises a float becomes a
// float literal, and the declaration it belongs to may have begun on an earlier line).
bool namesRenamed(std::string_view line) {
    if (std::any_of(std::begin(renamed), std::end(renamed),
                    [&](std::string_view name) { return line.find(name) != std::string_view::npos; }))
        return true;
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = 0; at < line.size();) {
        if (std::isdigit(static_cast<unsigned char>(line[at]))) return true;
        if (!wordChar(line[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && wordChar(line[end])) ++end;
        if (ofGlslEs3Renames(line.substr(at, end - at))) return true;
        at = end;
    }
    return false;
}

void checkRefusal(const std::string& source, const ofGlslTranslation& result, ofShaderStage stage) {
    const std::vector<std::string_view> lines = shaderLines(source);
    if (result.line < 1 || static_cast<size_t>(result.line) > lines.size()) fail("a refusal names a line outside the file", stage);
    // What is refused stands in code on that line: a name, or a directive that starts the line.
    const std::vector<TextPart> parts = textParts(source);
    const std::string_view line = lines[result.line - 1];
    constexpr std::string_view unknown = " has no GLSL ES 3.00 form that the toolkit knows";
    if (result.problem.ends_with(unknown)) {
        const std::string_view name = std::string_view(result.problem).substr(0, result.problem.size() - unknown.size());
        if (!namedInCode(source, line, name, parts)) fail("a refusal names what its line holds only in a comment", stage, line);
    } else {
        const size_t hash = line.find_first_not_of(" \t\r");
        if (hash == std::string_view::npos || line[hash] != '#' ||
            parts[static_cast<size_t>(line.data() - source.data()) + hash] != TextPart::Code)
            fail("a refusal of a directive names a line that starts with none", stage, line);
    }
    if (result.problem.find('\n') != std::string::npos) fail("a refusal's problem spans lines", stage, result.problem);
    const std::string failing = "#version 300 es\n#line " + std::to_string(result.line) + "\n#error " + result.problem + "\n";
    if (result.source != failing) fail("a refusal's text is not the failing one", stage, result.source);
}

void checkTranslation(const std::string& source, const ofGlslTranslation& result, ofShaderStage stage) {
    if (result.line != 0) fail("a translation names a refused line", stage);
    const std::vector<std::string_view> in = shaderLines(source), out = shaderLines(result.source);
    if (out.empty() || out[0] != "#version 300 es") fail("a translation does not start with #version 300 es", stage, result.source);
    size_t header = 1;
    while (header < out.size() && !out[header].starts_with("#line ")) ++header;
    if (header == out.size()) fail("a translation's header has no #line directive", stage, result.source);

    // The translation's lines by the number each carries: the header's #line names the first; what stood before
    // the version line comes under "#line 1", and a second #line then names the line after the version line, or
    // the version line itself when a comment on it stayed there. Every other line counts on.
    const std::vector<TextPart> parts = textParts(source), translatedParts = textParts(result.source);
    size_t version = in.size();
    for (size_t i = 0; i < in.size() && version == in.size(); ++i)
        if (trimmed(in[i]).starts_with("#version") && !startsInBlockComment(source, in[i], parts)) version = i;
    const auto lineDirective = [](size_t number) { return "#line " + std::to_string(number); };
    std::vector<const std::string_view*> numbered(in.size(), nullptr);
    size_t number = 1;
    if (version == 0 && out[header] == lineDirective(2)) number = 2;
    else if (out[header] != lineDirective(1)) fail("the #line directive names another line", stage, out[header]);
    for (size_t j = header + 1; j < out.size(); ++j) {
        if (version > 0 && version < in.size() && number == version + 1) {
            if (out[j] == lineDirective(version + 2)) number = version + 2;
            else if (out[j] != lineDirective(version + 1)) fail("the #line after the version names another line", stage, out[j]);
            version = 0;  // the one #line of the body is read
            continue;
        }
        if (number > in.size()) fail("the translation added lines", stage);
        numbered[number++ - 1] = &out[j];
    }
    if (number != in.size() + 1) fail("the translation lost lines", stage);
    for (size_t i = 0; i < in.size(); ++i) {
        const std::string_view text = trimmed(in[i]);
        if (!numbered[i]) {
            if (!text.starts_with("#version")) fail("a line that is no version directive has no number", stage, in[i]);
            continue;
        }
        const std::string_view translated = *numbered[i];
        if (startsInBlockComment(source, in[i], parts) != startsInBlockComment(result.source, translated, translatedParts))
            fail("a line moved into or out of a comment", stage, in[i]);
        const size_t commented = commentedStart(source, in[i], parts);
        if (translated.substr(0, commented) != in[i].substr(0, commented)) fail("a comment changed", stage, in[i]);
        if (translated == in[i] || namesRenamed(in[i])) continue;
        // A directive that goes leaves its line empty, or the comment that ended it.
        if ((text.starts_with("#version") || text.starts_with("#extension")) && in[i].ends_with(translated) &&
            (translated.empty() || translated.starts_with("/*") || translated.starts_with("//")))
            continue;
        fail("a line that names nothing renamed changed", stage, in[i]);
    }

    const ofGlslTranslation again = ofTranslateToGlslEs3(result.source, stage);
    if (!again.problem.empty()) fail("the translated text names what GLSL ES 3.00 lacks", stage, again.problem);
}

ofGlslTranslation check(const std::string& source, ofShaderStage stage) {
    const ofGlslTranslation result = ofTranslateToGlslEs3(source, stage);
    if (result.problem.empty())
        checkTranslation(source, result, stage);
    else
        checkRefusal(source, result, stage);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    for (ofShaderStage stage : {ofShaderStage::Vertex, ofShaderStage::Fragment}) {
        check(source, stage);
        // What the rewrite leaves in code is a built-in every GLSL has; the browser refuses none of them but the
        // fragment output written in a vertex shader.
        const ofBuiltinRewrite rewrite = ofRewriteShaderBuiltins(source, stage);
        if (!rewrite.ok) continue;
        const ofGlslTranslation translation = check(rewrite.source, stage);
        if (translation.problem.starts_with("gl_") &&
            !(stage == ofShaderStage::Vertex && translation.problem.starts_with("gl_FragColor ")))
            fail("the translation refused a built-in that the rewrite left", stage, translation.problem);
    }
    return 0;
}
