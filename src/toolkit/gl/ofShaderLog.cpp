#include "toolkit/gl/ofShaderLog.h"

#include <cctype>
#include <string_view>

namespace {
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Reads the digits at `at`; false when there are none.
bool digitsAt(std::string_view text, size_t& at, int& value) {
    const size_t begin = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - begin < 9)
        value = value * 10 + (text[at++] - '0');
    return at > begin;
}

// The line number of one log line in any of the known forms, and where the message after the location starts.
bool locate(std::string_view line, int& number, size_t& messageStart) {
    size_t at = 0;
    if (line.substr(0, 7) == "ERROR: ") at = 7;
    int source = 0;
    if (!digitsAt(line, at, source) || at >= line.size()) return false;
    const char separator = line[at++];
    if (separator != ':' && separator != '(') return false;
    if (!digitsAt(line, at, number)) return false;
    // Whatever column or bracket follows, the message starts after the next colon.
    const size_t colon = line.find(':', at);
    messageStart = colon == std::string_view::npos ? line.size() : colon + 1;
    return true;
}
}  // namespace

std::vector<ofShaderLogProblem> ofShaderLogProblems(const std::string& log) {
    std::vector<ofShaderLogProblem> problems;
    std::string_view rest = log;
    std::string_view firstLine;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        if (firstLine.empty()) firstLine = line;
        int number = 0;
        size_t messageStart = 0;
        if (locate(line, number, messageStart)) problems.push_back({number, std::string(trimmed(line.substr(messageStart)))});
    }
    if (problems.empty()) problems.push_back({0, firstLine.empty() ? std::string("failed") : std::string(firstLine)});
    return problems;
}
