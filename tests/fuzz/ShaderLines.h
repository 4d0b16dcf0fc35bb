// Lines and comments of a shader's text for the shader fuzz targets, read as simply as the language defines
// them, so the targets can judge the readers against them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

// The lines, split at '\n' only, as both readers count them: a text that ends with '\n' has no empty last line;
// a text without one has its unfinished last line.
inline std::vector<std::string_view> shaderLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Where each byte of a shader's text stands: in code, in a block comment or in a line comment (a "//" comment
// ends with its line; the marks belong to their comment). One entry per byte and a last one for the text's end.
enum class TextPart : char { Code, BlockComment, LineComment };

inline std::vector<TextPart> textParts(std::string_view text) {
    std::vector<TextPart> parts(text.size() + 1, TextPart::Code);
    TextPart part = TextPart::Code;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool pair = i + 1 < text.size();
        if (part == TextPart::Code && pair && text[i] == '/' && (text[i + 1] == '*' || text[i + 1] == '/')) {
            parts[i] = part;
            part = text[i + 1] == '*' ? TextPart::BlockComment : TextPart::LineComment;
            parts[++i] = part;
        } else if (part == TextPart::BlockComment && pair && text[i] == '*' && text[i + 1] == '/') {
            parts[i] = parts[i + 1] = part;
            part = TextPart::Code;
            ++i;
        } else {
            parts[i] = part;
            if (part == TextPart::LineComment && text[i] == '\n') part = TextPart::Code;
        }
    }
    parts[text.size()] = part;
    return parts;
}

// How many bytes at the start of `line` (a line of `text`, `parts` being textParts(text)) are inside a block
// comment that an earlier line opened, with the "*/" that ends it.
inline size_t commentedStart(std::string_view text, std::string_view line, const std::vector<TextPart>& parts) {
    const size_t start = static_cast<size_t>(line.data() - text.data());
    size_t length = 0;
    while (length < line.size() && parts[start + length] == TextPart::BlockComment) ++length;
    return length;
}

// True when `line` (a line of `text`) starts inside a block comment that an earlier line opened.
inline bool startsInBlockComment(std::string_view text, std::string_view line, const std::vector<TextPart>& parts) {
    return parts[static_cast<size_t>(line.data() - text.data())] == TextPart::BlockComment;
}

// True when `name` stands in `line` (a line of `text`) as a whole word outside comments.
inline bool namedInCode(std::string_view text, std::string_view line, std::string_view name, const std::vector<TextPart>& parts) {
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const size_t start = static_cast<size_t>(line.data() - text.data());
    for (size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
        const bool word = (at == 0 || !wordChar(line[at - 1])) &&
                          (at + name.size() == line.size() || !wordChar(line[at + name.size()]));
        if (word && parts[start + at] == TextPart::Code) return true;
    }
    return false;
}
