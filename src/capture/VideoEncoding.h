// VideoEncoding: how --video encodes, and the H.264 levels' limits it is checked against.
//
// Without options the video is constant quality (x264's CRF 18) in the encoder's own profile and level. A party or
// a video site asks for more: an average bit rate (--bitrate, bits a second), two passes over the same frames
// (--two-pass: the first analyses, the second encodes to the rate), a profile (--profile) and a level (--level).
// With a level, the stream's peak rate and buffer are held to the level's (so a player of that level can play it),
// and a size, frame rate or bit rate beyond the level is refused before anything is rendered, rather than encoded
// under a label it breaks.
#pragma once

#include <string>

struct VideoEncoding {
    long bitsPerSecond = 0;  // 0: constant quality
    bool twoPass = false;
    std::string profile;     // "baseline", "main", "high"; empty: the encoder's choice
    std::string level;       // as given ("4.1"); empty: the encoder's choice
};

// Limits of an H.264 level (ITU-T H.264 table A-1) for the Baseline and Main profiles; High allows 1.25 times the
// rate and buffer.
struct H264Level {
    const char* name;
    long maxFrameMacroblocks;
    long maxMacroblocksPerSecond;
    long maxKilobitsPerSecond;
    long maxBufferKilobits;
};

// The level named `text` ("4.1", "4", "4.0"), or nullptr.
const H264Level* findH264Level(const std::string& text);

// Reads "8M", "8000k", "6.5M" or "8000000" (bits a second, k = 1000, M = 1000000) from 100k to 500M; false for
// anything else.
bool parseBitRate(const std::string& text, long& bitsPerSecond);

// "" when frames of width by height at fps, and the encoding's rate, fit its level (or it has none); otherwise
// the message that says what does not.
std::string checkAgainstLevel(const VideoEncoding& encoding, int width, int height, int fps);

// The peak rate and buffer of a stream of that encoding, bits a second and bits: the level's, by profile; 0 when
// the encoding has no level or no bit rate.
long peakBitsPerSecond(const VideoEncoding& encoding);
long bufferBits(const VideoEncoding& encoding);
