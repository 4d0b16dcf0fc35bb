// ofBuffer: a whole file in memory, read line by line.
//
// Lines end at LF, at CR or at the pair CR LF; the terminator is not part of the line, and a terminator
// that is the last byte of the file opens no further line. Use: load (or set), getFirstLine, then
// getNextLine while isLastLine is false. A missing or unreadable file gives an empty buffer (load returns
// false); an empty buffer has no lines: getFirstLine returns "" and isLastLine is true.
// Only regular files are read: a folder, a pipe or a device counts as unreadable. A file larger than
// ofBufferMaxFileSize is refused with a warning, so no content file can exhaust memory or block the start.
#pragma once

#include <cstddef>
#include <string>

// 16 MiB: some two hundred times the largest content file of the production (the world map, 76 KB), and small
// enough that the worst blow-up of any reader (a font of one-byte strokes, an XML file of empty elements)
// stays well inside the memory of a show machine.
inline constexpr size_t ofBufferMaxFileSize = size_t{16} << 20;

class ofBuffer {
public:
    ofBuffer() = default;
    explicit ofBuffer(const std::string& path) { load(path); }

    // Reads the whole file at `path` (used as given, no data-folder rule). False when it cannot be read, is not a
    // regular file or is larger than ofBufferMaxFileSize (the last logged at warning level).
    bool load(const std::string& path);
    // Takes the bytes of `text` as the buffer's content.
    void set(std::string text);

    const std::string& getText() const { return bytes; }
    size_t size() const { return bytes.size(); }

    // Restarts at the beginning and returns the first line.
    std::string getFirstLine();
    // Returns the line after the one fetched last ("" past the end).
    std::string getNextLine();
    // True when the line fetched last is the final line of the buffer (or there are no lines).
    bool isLastLine() const { return cursor >= bytes.size(); }

private:
    std::string bytes;
    size_t cursor = 0;
};
