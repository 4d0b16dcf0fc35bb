#include "check/Finding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/utils/ofLog.h"

namespace {
// config.xml comes before the files it names; the others are in name order.
int fileRank(const std::string& file) { return file == configFile ? 0 : 1; }
}  // namespace

std::vector<Finding> FindingList::sorted() const {
    std::vector<Finding> result = findings;
    std::stable_sort(result.begin(), result.end(), [](const Finding& a, const Finding& b) {
        if (a.severity != b.severity) return a.severity == Severity::Error;
        if (fileRank(a.file) != fileRank(b.file)) return fileRank(a.file) < fileRank(b.file);
        if (a.file != b.file) return a.file < b.file;
        return a.line < b.line;
    });
    return result;
}

std::string formatFinding(const Finding& finding) {
    std::string line = finding.file;
    if (finding.line > 0) line += ":" + std::to_string(finding.line);
    line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
    // File names and the production's own messages carry content text as it is; a control byte must not break
    // the line.
    return ofEscapeControlBytes(line + finding.message);
}

namespace {
// Length of the well-formed UTF-8 sequence of two to four bytes starting at text[i], or 0.
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    // Overlong three-byte forms, surrogates and code points above U+10FFFF are not characters.
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
    return length;
}
}  // namespace

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t length = c >= 0x80 ? utf8SequenceLength(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
            ++i;
        }
    }
    return out + "\"";
}

std::string secondsText(double seconds) {
    if (std::isnan(seconds)) return "nan";
    if (std::isinf(seconds)) return seconds > 0 ? "inf" : "-inf";
    char text[64];
    // Times too small to show in milliseconds, or too large to read digit by digit, keep their magnitude.
    const double size = std::fabs(seconds);
    if ((size < 0.0005 && size > 0) || size >= 1e9) {
        std::snprintf(text, sizeof text, "%g", seconds);
        return text;
    }
    std::snprintf(text, sizeof text, "%.3f", seconds);
    std::string result = text;
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    if (result == "-0") result = "0";
    return result;
}

std::string withSuggestion(std::string message, const std::string& suggestion) {
    if (suggestion.empty()) return message;
    return message + "; did you mean " + quotedText(suggestion) + "?";
}

std::string quotedList(const std::vector<std::string_view>& names) {
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "" : ", ") + quotedText(name);
    return list;
}
