// FfmpegVideoSink: encodes the captured frames to a video file through an ffmpeg child process.
//
// The first frame starts `ffmpeg` (found on the PATH, started with an argument vector, never through a
// shell, in a process group of its own) reading raw RGB frames from a pipe: H.264 (libx264) in yuv420p at the
// capture's frame rate, converted and tagged as BT.709 (limited range), at constant quality or at the encoding's
// bit rate, profile and level, with the music muxed in from the start of the captured range as AAC stereo at
// 48 kHz. The sound track is padded with silence and the output stops with the last frame, so sound and picture
// have the same length whatever the music's. Every frame is written to the pipe as it comes; finish closes the
// pipe and waits for the encoder.
//
// Two passes are two sinks over the same frames: the first (pass 1) only analyses them into the pass log and
// writes no video, the second (pass 2) reads that log and writes the video.
//
// The encoder writes to a temporary name beside the target ("clip.partial-<pid>.mp4" for "clip.mp4"), renamed to
// the target only when it succeeded: a failed, interrupted or killed encode leaves no file that looks whole, and
// an older file of the target's name stays as it was. Both file names reach ffmpeg with the "file:" prefix, so
// a name that begins with "-" or holds ":" is still a file. Music that is not a regular file is never given to
// ffmpeg (a pipe would block it).
//
// Failures (no ffmpeg on the PATH, an encoder that stops or exits with an error) are explained in one line on
// the error stream given to the constructor, followed by the encoder's own last error lines; consume or finish
// then return false and the capture tool exits with status 1.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/FrameSink.h"
#include "capture/VideoEncoding.h"

// The music to mux, and why there is none when there is none.
struct VideoMusic {
    std::string file;     // data-folder path; empty: no music
    std::string problem;  // why `file` cannot be used ("could not be decoded"), or empty
};

struct VideoSettings {
    std::string outputFile;
    int fps = 60;
    // The music, asked for when the encoder starts (at the first frame, once the production has read its
    // configuration and loaded its music). No file, or one that cannot be used, gives a video without sound.
    std::function<VideoMusic()> music;
    double audioStartSeconds = 0;            // script time of the first frame: where the music is cut in
    std::optional<double> audioSeconds;      // length of the cut; none: up to the end of the frames
    std::string program = "ffmpeg";          // looked up on the PATH unless it contains a slash
    VideoEncoding encoding;
    int pass = 0;                // 0: the one pass; 1: the first of two (nothing written); 2: the second
    std::string passLogPrefix;   // where the two passes keep their analysis (ffmpeg's -passlogfile)
};

// The encoder's command line for frames of width by height, program name first, writing `output`; `audio` is
// the music file to mux, or empty for none. File names are given as "file:" URLs.
std::vector<std::string> ffmpegArguments(const VideoSettings& settings, int width, int height,
                                         const std::string& audio, const std::string& output);

// The temporary name beside `target` that the encoder writes to: "dir/clip.partial-<pid>.mp4".
std::string partialVideoName(const std::string& target, long pid);

class FfmpegVideoSink : public FrameSink {
public:
    FfmpegVideoSink(VideoSettings settings, std::FILE* errors);
    // An encoder still running (the run was cut short) is stopped and its partial file removed.
    ~FfmpegVideoSink() override;
    FfmpegVideoSink(const FfmpegVideoSink&) = delete;
    FfmpegVideoSink& operator=(const FfmpegVideoSink&) = delete;

    bool consume(const unsigned char* rgb, int width, int height) override;
    bool finish() override;
    // Kills the encoder and removes its partial file.
    std::string abandon() override;
    const char* describe() const override { return description.c_str(); }

    long framesEncoded() const { return frames; }

private:
    bool start(int width, int height);
    std::string chooseMusic();
    // Writes every byte unless the encoder stops reading or a stop signal comes; false then.
    bool writeAll(const unsigned char* bytes, size_t count);
    // Closes the pipe and waits for ffmpeg (killing it first when `kill`); "" when it exited with status 0,
    // otherwise how it ended ("exit status 3", "ended by signal 9").
    std::string closeAndWait(bool kill);
    void removePartial();
    // Reports `what` with the encoder's error output, marks the sink failed and returns false.
    bool fail(const std::string& what);
    std::string encoderLog() const;

    VideoSettings settings;
    std::string description;  // the file, or its first pass
    std::FILE* errors;
    std::string partialFile;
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
