// PngSequenceSink: a frame sequence as DIR/frame-000000.png, frame-000001.png, ... (the folder is created).
// Failures are reported on the error stream given to the constructor, with the system's reason.
#pragma once

#include <cstdio>
#include <string>

#include "capture/FrameSink.h"

class PngSequenceSink : public FrameSink {
public:
    PngSequenceSink(std::string directory, std::FILE* errors);
    bool consume(const unsigned char* rgb, int width, int height) override;
    // Every frame written is whole, so they stay.
    std::string abandon() override;
    const char* describe() const override { return directory.c_str(); }

private:
    std::string directory;
    std::FILE* errors;
    int nextIndex = 0;
};
