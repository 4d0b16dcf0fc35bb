/*
 * Turns the text of a bit rate or level into numbers and holds a picture size, frame rate and bit
 * rate against one table of level limits. The table lookup serves the check and both limit
 * functions, so they agree on which names exist. checkAgainstLevel takes its bit rate ceiling from
 * peakBitsPerSecond, so what is accepted never exceeds the peak reported for the same encoding.
 */
#include "capture/VideoEncoding.h"

#include <cmath>
#include <cstdlib>

namespace {

// Columns follow H264Level: name, macroblocks a frame, macroblocks a second, kilobits a second,
// buffer kilobits.
constexpr H264Level levels[] = {
    {"3", 1620, 40500, 10000, 10000},      {"3.1", 3600, 108000, 14000, 14000},
    {"3.2", 5120, 216000, 20000, 20000},   {"4", 8192, 245760, 20000, 25000},
    {"4.1", 8192, 245760, 50000, 62500},   {"4.2", 8704, 522240, 50000, 62500},
    {"5", 22080, 589824, 135000, 135000},  {"5.1", 36864, 983040, 240000, 240000},
    {"5.2", 36864, 2073600, 240000, 240000},
};

constexpr long lowestRate = 100'000;
constexpr long highestRate = 500'000'000;

// Every profile other than "high", an unset one included, gets the plain limits.
double profileFactor(const std::string& profile) { return profile == "high" ? 1.25 : 1.0; }

}  // namespace

const H264Level* findH264Level(const std::string& text) {
    std::string name = text;
    if (name.size() == 3 && name.compare(1, 2, ".0") == 0) name = name.substr(0, 1);  // "4.0" is "4"
    for (const H264Level& level : levels)
        if (name == level.name) return &level;
    return nullptr;
}

bool parseBitRate(const std::string& text, long& bitsPerSecond) {
    if (text.empty()) return false;
    double unit = 1;
    std::string number = text;
    const char last = text.back();
    if (last == 'k' || last == 'K') unit = 1e3;
    if (last == 'M' || last == 'm') unit = 1e6;
    if (unit != 1) number.pop_back();
    // strtod alone would also take signs, exponents and "inf", so only digits and one dot, not in
    // front, get through to it.
    if (number.empty() || number.size() > 12 || number.find_first_not_of("0123456789.") != std::string::npos ||
        number.front() == '.' || number.find('.') != number.rfind('.'))
        return false;
    const double value = std::strtod(number.c_str(), nullptr) * unit;
    // The range applies after the unit: "100k" passes, "99k" does not. On failure bitsPerSecond
    // keeps its old value.
    if (!(value >= lowestRate && value <= highestRate)) return false;
    bitsPerSecond = std::lround(value);
    return true;
}

std::string checkAgainstLevel(const VideoEncoding& encoding, int width, int height, int fps) {
    if (encoding.level.empty()) return "";
    const H264Level* level = findH264Level(encoding.level);
    if (level == nullptr) return "--level: no H.264 level " + encoding.level;
    // Partly covered macroblocks count whole: 1920x1080 gives 120 x 68 = 8160, within level 4's
    // 8192. At 30 fps that is 244800 a second, which fits 245760; at 60 fps it does not.
    const long macroblocks = static_cast<long>((width + 15) / 16) * ((height + 15) / 16);
    const std::string named = "H.264 level " + encoding.level;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (macroblocks > level->maxFrameMacroblocks)
        return "--size " + size + " is larger than " + named + " allows (" + std::to_string(macroblocks) + " of " +
               std::to_string(level->maxFrameMacroblocks) + " macroblocks a frame)";
    if (macroblocks * fps > level->maxMacroblocksPerSecond)
        return "--size " + size + " at --fps " + std::to_string(fps) + " is more than " + named + " allows (" +
               std::to_string(macroblocks * fps) + " of " + std::to_string(level->maxMacroblocksPerSecond) +
               " macroblocks a second)";
    // With constant quality both sides are 0, so this never refuses it.
    if (encoding.bitsPerSecond > peakBitsPerSecond(encoding))
        return "--bitrate " + std::to_string(encoding.bitsPerSecond / 1000) + "k is more than " + named +
               " allows (" + std::to_string(peakBitsPerSecond(encoding) / 1000) + "k)";
    return "";
}

long peakBitsPerSecond(const VideoEncoding& encoding) {
    const H264Level* level = findH264Level(encoding.level);
    if (level == nullptr || encoding.bitsPerSecond == 0) return 0;
    // Level 4.1 with "high" gives 50000 x 1000 x 1.25 = 62500000.
    return std::lround(level->maxKilobitsPerSecond * 1000.0 * profileFactor(encoding.profile));
}

long bufferBits(const VideoEncoding& encoding) {
    const H264Level* level = findH264Level(encoding.level);
    if (level == nullptr || encoding.bitsPerSecond == 0) return 0;
    return std::lround(level->maxBufferKilobits * 1000.0 * profileFactor(encoding.profile));
}
