// Writes 8-bit RGB pictures as PNG files through libpng.
#pragma once

#include <string>

// `rgb` holds width × height × 3 bytes, top row first. False when the file cannot be written, with `error` set to
// the system's reason ("No space left on device"); a regular file left half-written is removed.
bool writePng(const std::string& path, const unsigned char* rgb, int width, int height, std::string& error);
