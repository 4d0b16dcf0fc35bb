/*
 * Writes each frame it is given as a numbered PNG in one folder, through writePng. A single
 * counter, nextIndex, names the files, decides when the folder is created and supplies the count
 * that abandon reports.
 */
#include "capture/PngSequenceSink.h"

#include <filesystem>

#include "capture/PngWriter.h"

PngSequenceSink::PngSequenceSink(std::string folder, std::FILE* errorStream)
    : directory(std::move(folder)), errors(errorStream) {}

bool PngSequenceSink::consume(const unsigned char* rgb, int width, int height) {
    if (nextIndex == 0) {
        std::error_code failure;
        std::filesystem::create_directories(directory, failure);
        if (failure) {
            std::fprintf(errors, "lumaret-capture: could not create the folder %s: %s\n", directory.c_str(),
                         failure.message().c_str());
            return false;
        }
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", nextIndex);
    const std::string path = (std::filesystem::path(directory) / name).string();
    std::string error;
    if (!writePng(path, rgb, width, height, error)) {
        std::fprintf(errors, "lumaret-capture: could not write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // Advanced only once the file is written, so a failed frame is not in the count that abandon
    // gives.
    ++nextIndex;
    return true;
}

std::string PngSequenceSink::abandon() {
    return "the " + std::to_string(nextIndex) + " frames written before are in " + directory;
}
