// Decoding a music file into memory with libsndfile.
#include <algorithm>
#include <filesystem>

#include "toolkit/sound/sound_backend.h"
#include "toolkit/sound/sound_file_open.h"
#include "toolkit/utils/ofDataPath.h"
#include "toolkit/utils/ofLog.h"

namespace {

// Samples read from the file at a time (4096 stereo frames).
constexpr sf_count_t chunkSamples = 8192;

// The densest coding that plays as music: Opus at 6 kbit/s holds 64 frames of 48 kHz in a byte.
constexpr unsigned long long maxFramesPerFileByte = 64;

// The stereo samples to set aside for a file of `fileBytes` whose header claims `claimedFrames`. A header may claim
// any length, so the claim is kept only as far as the file's bytes could hold it at the densest coding, and within
// the decoding limit; a file that holds more makes the samples grow as they decode.
size_t stereoSamplesToReserve(sf_count_t claimedFrames, unsigned long long fileBytes) {
    if (claimedFrames <= 0) return 0;
    const unsigned long long limitFrames = maxDecodedStereoSamples / 2;
    const unsigned long long fileFrames = fileBytes < limitFrames / maxFramesPerFileByte
                                              ? fileBytes * maxFramesPerFileByte
                                              : limitFrames;
    return static_cast<size_t>(std::min({static_cast<unsigned long long>(claimedFrames), fileFrames, limitFrames})) * 2;
}

}  // namespace

bool decodeSoundFile(const std::string& path, DecodedSound& sound) {
    sound = DecodedSound{};
    // Only regular files: opening a pipe named as the music would wait for a writer forever.
    std::error_code error;
    if (!std::filesystem::is_regular_file(ofPathFromUtf8(path), error)) return false;
    SF_INFO info{};
    SNDFILE* file = openSoundFileForReading(path, info);
    if (!file) return false;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        return false;
    }

    // The header's frame count is only an estimate for some formats (MP3 among them), so read until
    // libsndfile returns no more frames and keep exactly what it returned.
    // The chunk holds the same number of samples whatever the channel count: a header may claim up to 1024
    // channels, which at a fixed count of frames took 16 MiB to read a file of a few bytes.
    const int channels = info.channels;
    const sf_count_t chunkFrames = std::max<sf_count_t>(1, chunkSamples / channels);
    std::vector<float> chunk(static_cast<size_t>(chunkFrames * channels));
    const auto fileBytes = std::filesystem::file_size(ofPathFromUtf8(path), error);
    sound.stereoSamples.reserve(stereoSamplesToReserve(info.frames, error ? 0 : fileBytes));
    for (;;) {
        sf_count_t got = sf_readf_float(file, chunk.data(), chunkFrames);
        if (got <= 0) break;
        if (sound.stereoSamples.size() + 2 * static_cast<size_t>(got) > maxDecodedStereoSamples) {
            ofLog(OF_LOG_WARNING, "ofSoundPlayer: '%s' is longer than the %zu samples kept; the rest is not decoded",
                  path.c_str(), maxDecodedStereoSamples / 2);
            break;
        }
        for (sf_count_t frame = 0; frame < got; ++frame) {
            const float* in = &chunk[static_cast<size_t>(frame * channels)];
            // Mono plays on both sides; of more channels, the first two are the front pair.
            sound.stereoSamples.push_back(in[0]);
            sound.stereoSamples.push_back(channels > 1 ? in[1] : in[0]);
        }
    }
    sf_close(file);
    // A header that claimed far more than the file held leaves the unused reservation behind otherwise.
    if (sound.stereoSamples.capacity() > 2 * sound.stereoSamples.size()) sound.stereoSamples.shrink_to_fit();
    sound.sampleRate = info.samplerate;
    return true;
}
