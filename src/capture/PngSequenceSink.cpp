#include "capture/PngSequenceSink.h"

#include <cstdio>
#include <filesystem>

#include "capture/PngWriter.h"

PngSequenceSink::PngSequenceSink(std::string folder) : directory(std::move(folder)) { lastPath = directory; }

bool PngSequenceSink::consume(const unsigned char* rgb, int width, int height) {
    if (nextIndex == 0) {
        std::error_code failure;
        std::filesystem::create_directories(directory, failure);
        if (failure) {
            error = failure.message();
            return false;
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", nextIndex);
    lastPath = (std::filesystem::path(directory) / name).string();
    ++nextIndex;
    return writePng(lastPath, rgb, width, height, error);
}
