#include "toolkit/utils/ofFileBuffer.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"

bool ofBuffer::load(const std::string& path) {
    bytes.clear();
    cursor = 0;
    std::error_code error;
    const std::filesystem::path fileName = ofPathFromUtf8(path);
    const std::filesystem::file_status status = std::filesystem::status(fileName, error);
    // A folder, a pipe or a device named as content (even /dev/zero) is unreadable, not endless.
    if (error || !std::filesystem::is_regular_file(status)) return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return false;
    // The read itself is bounded too: the size a file reports is not a promise (it may grow while it is read).
    // The chunk lives on the heap: a browser's program may have as little as 64 KiB of stack in all.
    std::string content;
    std::vector<char> chunk(std::size_t{1} << 16);
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        const auto got = static_cast<size_t>(file.gcount());
        if (content.size() + got > ofBufferMaxFileSize) {
            ofLog(OF_LOG_WARNING, "ofBuffer: '%s' is larger than %zu MiB, not read", path.c_str(),
                  ofBufferMaxFileSize >> 20);
            return false;
        }
        content.append(chunk.data(), got);
    }
    if (file.bad()) return false;
    bytes = std::move(content);
    return true;
}

void ofBuffer::set(std::string text) {
    bytes = std::move(text);
    cursor = 0;
}

std::string ofBuffer::getFirstLine() {
    cursor = 0;
    return getNextLine();
}

std::string ofBuffer::getNextLine() {
    if (cursor >= bytes.size()) return {};
    size_t end = bytes.find_first_of("\r\n", cursor);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(cursor, end - cursor);
    cursor = end;
    if (cursor < bytes.size()) {
        if (bytes[cursor] == '\r' && cursor + 1 < bytes.size() && bytes[cursor + 1] == '\n') cursor += 2;
        else cursor += 1;
    }
    return line;
}
