// FfmpegVideoSink: encodes the captured frames to a video file through an ffmpeg child process.
//
// The first frame starts `ffmpeg` (found on the PATH, started with an argument vector, never through a
// shell) reading raw RGB frames from a pipe: H.264 (libx264) in yuv420p at the capture's frame rate, with
// the music muxed in from the start of the captured range. The sound track is padded with silence and the
// output stops with the last frame, so sound and picture have the same length whatever the music's.
// Every frame is written to the pipe as it comes; finish closes the pipe and waits for the encoder.
//
// Failures (no ffmpeg on the PATH, an encoder that stops or exits with an error) are explained on the
// error stream given to the constructor, with the encoder's own error lines; consume or finish then
// return false and the capture tool exits with status 1.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/FrameSink.h"

struct VideoSettings {
    std::string outputFile;
    int fps = 60;
    // The music file to mux, asked for when the encoder starts (at the first frame, once the production has
    // read its configuration). An empty name, or a file that cannot be read, gives a video without sound.
    std::function<std::string()> audioFile;
    double audioStartSeconds = 0;            // script time of the first frame: where the music is cut in
    std::optional<double> audioSeconds;      // length of the cut; none: up to the end of the frames
    std::string program = "ffmpeg";          // looked up on the PATH unless it contains a slash
};

// The encoder's command line for frames of width by height, program name first; `audio` is the music
// file to mux, or empty for none.
std::vector<std::string> ffmpegArguments(const VideoSettings& settings, int width, int height,
                                         const std::string& audio);

class FfmpegVideoSink : public FrameSink {
public:
    FfmpegVideoSink(VideoSettings settings, std::FILE* errors);
    // An encoder still running (the run was cut short) gets the end of its input and is waited for.
    ~FfmpegVideoSink() override;
    FfmpegVideoSink(const FfmpegVideoSink&) = delete;
    FfmpegVideoSink& operator=(const FfmpegVideoSink&) = delete;

    bool consume(const unsigned char* rgb, int width, int height) override;
    bool finish() override;
    const char* describe() const override { return settings.outputFile.c_str(); }

    long framesEncoded() const { return frames; }

private:
    bool start(int width, int height);
    bool writeAll(const unsigned char* bytes, size_t count);
    // Closes the pipe and waits for ffmpeg; returns its exit status, or -1 when it did not exit normally.
    int closeAndWait();
    // Reports `what` with the encoder's error output, marks the sink failed and returns false.
    bool fail(const std::string& what);
    std::string encoderLog() const;

    VideoSettings settings;
    std::FILE* errors;
    pid_t child = -1;
    int framePipe = -1;
    int logFile = -1;
    int frameWidth = 0;
    int frameHeight = 0;
    long frames = 0;
    bool failed = false;
    struct sigaction previousPipeAction {};
    bool pipeSignalIgnored = false;
};
