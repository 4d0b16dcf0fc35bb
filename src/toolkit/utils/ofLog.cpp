/*
 * Turns a printf-style message into one escaped line and sends it either to a capture vector or to
 * a standard stream. ofLog tests the threshold first, so a dropped message is never formatted,
 * then formats, escapes and adds the prefix. The threshold and the capture pointer are file-wide
 * state that each call reads afresh.
 */
#include "toolkit/utils/ofLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
ofLogLevel logThreshold = OF_LOG_NOTICE;
std::vector<std::string>* capturedLines = nullptr;

std::string formatMessage(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // a second pass.
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return {};
    // The length excludes the terminating null: 511 bytes still fit in the array, 512 need the
    // second pass.
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, static_cast<size_t>(length));
    std::string message(static_cast<size_t>(length), '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, args);
    return message;
}
}  // namespace

std::string ofEscapeControlBytes(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    static constexpr char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The C1 controls U+0080 to U+009F, in UTF-8 C2 80 to C2 9F (U+009B is CSI, which some terminals obey).
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escaped += "\\u00";
            escaped += hex[next >> 4];
            escaped += hex[next & 0xF];
            ++i;
            continue;
        }
        if (byte >= 0x20 && byte != 0x7F) {
            escaped += text[i];
            continue;
        }
        escaped += "\\x";
        escaped += hex[byte >> 4];
        escaped += hex[byte & 0xF];
    }
    return escaped;
}

void ofSetLogLevel(ofLogLevel threshold) { logThreshold = threshold; }

ofLogLevel ofGetLogLevel() { return logThreshold; }

const char* ofGetLogLevelName(ofLogLevel level) {
    switch (level) {
        case OF_LOG_VERBOSE: return "OF_LOG_VERBOSE";
        case OF_LOG_NOTICE: return "OF_LOG_NOTICE";
        case OF_LOG_WARNING: return "OF_LOG_WARNING";
        case OF_LOG_ERROR: return "OF_LOG_ERROR";
        case OF_LOG_FATAL_ERROR: return "OF_LOG_FATAL_ERROR";
        case OF_LOG_SILENT: return "OF_LOG_SILENT";
    }
    return "OF_LOG_UNKNOWN";
}

std::string ofFormatLogLine(ofLogLevel level, const std::string& message) {
    return std::string("OF: ") + ofGetLogLevelName(level) + ": " + message;
}

void ofLog(ofLogLevel level, const char* format, ...) {
    // OF_LOG_SILENT is only a threshold, so a message sent at that level is dropped too.
    if (level == OF_LOG_SILENT || level < logThreshold || logThreshold == OF_LOG_SILENT) return;
    va_list args;
    va_start(args, format);
    std::string line = ofFormatLogLine(level, ofEscapeControlBytes(formatMessage(format, args)));
    va_end(args);
    if (capturedLines) {
        capturedLines->push_back(std::move(line));
        return;
    }
    FILE* stream = level >= OF_LOG_ERROR ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Only the pointer is kept: the vector must outlive the capture.
void ofSetLogCapture(std::vector<std::string>* lines) { capturedLines = lines; }
std::vector<std::string>* ofGetLogCapture() { return capturedLines; }
