// FrameSink: where the capture tool sends the frames of a sequence (a folder of PNG files, or a video encoder).
//
// Frames arrive in order as RGB bytes, top row first, all of the same size. A sink reports each failure itself,
// in one line on its error stream with the system's reason; consume and finish then return false and the run
// stops. finish completes the output. When the run is stopped by a signal, abandon is called instead: it stops
// whatever the sink runs, removes what would look whole but is not, and says what is left.
#pragma once

#include <string>

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool consume(const unsigned char* rgb, int width, int height) = 0;
    virtual bool finish() { return true; }
    // What is left of the output after a stop, for the tool's closing line ("clip.mp4 was not written").
    virtual std::string abandon() = 0;
    // What the sink writes to, for messages.
    virtual const char* describe() const = 0;
};
