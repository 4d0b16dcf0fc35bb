/*
 * Holds a file's bytes or a given text in memory and hands them out line by line through a cursor,
 * which load, set and getFirstLine put back to the start.
 */
#include "toolkit/ofFileBuffer.h"

#include <fstream>
#include <iterator>
#include <sstream>

bool ofBuffer::load(const std::string& path) {
    bytes.clear();
    cursor = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    // An empty file sets the fail bit of `content`, not of `file`, so it still loads, as no bytes.
    if (file.bad()) return false;
    bytes = std::move(content).str();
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

// LF, CR and CR LF each end one line, so "a\r\n\r\nb" gives "a", "" and "b". Past the end the
// result is also empty.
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
