// Decoding a music file into memory with libsndfile.
#include <algorithm>
#include <filesystem>

#include "toolkit/ofDataPath.h"
#include "toolkit/ofLog.h"
#include "toolkit/sound_backend.h"
#include "toolkit/sound_file_open.h"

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
    const sf_count_t chunkFrames = 4096;
    const int channels = info.channels;
    std::vector<float> chunk(static_cast<size_t>(chunkFrames * channels));
    // The header's count is a hint for the reservation only, and a header may claim any length: never set aside
    // more than the decoding limit.
    if (info.frames > 0) {
        const auto claimed = static_cast<unsigned long long>(info.frames);
        const auto keptFrames = std::min<unsigned long long>(claimed, maxDecodedStereoSamples / 2);
        sound.stereoSamples.reserve(static_cast<size_t>(keptFrames) * 2);
    }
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
