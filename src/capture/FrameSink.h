// FrameSink: where the capture tool sends the frames of a sequence (a folder of PNG files; a video encoder
// can take the same place).
//
// Frames arrive in order as RGB bytes, top row first, all of the same size. consume returns false when the
// frame could not be written (the run then stops); finish flushes whatever the sink still holds.
#pragma once

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool consume(const unsigned char* rgb, int width, int height) = 0;
    virtual bool finish() { return true; }
    // Text for error messages: what the sink writes to.
    virtual const char* describe() const = 0;
};
