// CaptureOptions: the command line of lumaret-capture.
//
//   --dir DIR              the show: the folder that holds data/, or the data folder itself (default: the working
//                          directory)
//   --still SECONDS FILE   write the frame at that script time as an RGB PNG (repeatable, times not decreasing)
//   --size WxH             size of the window whose picture is captured (default 960x720)
//   --fps N                frames per second of the frame clock (default 60)
//   --from S, --to S       first and last script time, in seconds, of the frames written by --frames or --video; the run
//                          stops after --to
//   --frames DIR           write every frame as DIR/frame-000000.png, frame-000001.png, ...
//   --video FILE           encode the same frames, with the music, to a video file through ffmpeg
//   --bitrate RATE, --two-pass, --profile NAME, --level N   how --video encodes (VideoEncoding)
//   --bars COLOUR          the colour of the bars beside the 4:3 picture in every frame written (FrameBars)
// Times are decimal seconds, turned into whole milliseconds by rounding to the nearest one. A command line that
// writes nothing (no --still, --frames or --video) is refused, and so are an odd size for a video, encoding options
// without --video, two passes without a bit rate, and a size, rate or bit rate beyond the --level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/FrameBars.h"
#include "capture/VideoEncoding.h"

struct StillRequest {
    int timeMS = 0;
    std::string seconds;  // as given, for messages
    std::string file;
};

struct CaptureOptions {
    std::vector<StillRequest> stills;
    int width = 960;
    int height = 720;
    int fps = 60;
    std::optional<int> fromMS;
    std::optional<int> toMS;
    std::string framesDirectory;  // empty: no frame sequence
    std::string videoFile;        // empty: no video
    VideoEncoding encoding;
    std::optional<BarColour> bars;  // none: the border's grey, as the show draws it
    std::string showFolder;       // --dir as given; empty: the working directory
};

struct ParsedOptions {
    CaptureOptions options;
    std::string error;  // empty when the command line is valid
    bool helpRequested = false;
};

ParsedOptions parseCaptureOptions(const std::vector<std::string>& arguments);

// Reads decimal seconds ("12", "0.29", "1e1") into whole milliseconds; false for anything else, negative
// times or times beyond 24 hours.
bool parseSecondsToMS(const std::string& text, int& milliseconds);

// Reads "WxH" with both sides from 1 to 16384; returns "" or the message that says what is wrong.
std::string parseSize(const std::string& text, int& width, int& height);

const char* captureUsage();
