// PngSequenceSink: a frame sequence as DIR/frame-000000.png, frame-000001.png, ... (the folder is created).
#pragma once

#include <string>

#include "capture/FrameSink.h"

class PngSequenceSink : public FrameSink {
public:
    explicit PngSequenceSink(std::string directory);
    bool consume(const unsigned char* rgb, int width, int height) override;
    const char* describe() const override { return lastPath.c_str(); }
    const std::string& lastError() const { return error; }

private:
    std::string directory;
    std::string lastPath;
    std::string error;
    int nextIndex = 0;
};
