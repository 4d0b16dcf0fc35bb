// Fuzz target: the music decoder. The bytes are handed to decodeSoundFile as a file (an anonymous in-memory
// file, named through /proc), so the whole path runs: the regular-file test, libsndfile's reading of the
// header, the reservation from the header's length, the chunked decoding into stereo and the length limit.
// Whatever the header claims, the decoded music must stay within the limit, in whole stereo frames, with a
// sample rate when it decoded at all.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/sound/sound_backend.h"

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_sound: %s\n", what);
    std::abort();
}

// One anonymous file for the whole run, rewritten for every input.
int inputFile() {
    static const int fd = memfd_create("fuzz_sound", 0);
    if (fd < 0) fail("memfd_create failed");
    return fd;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = inputFile();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) fail("could not write the input");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    DecodedSound sound;
    sound.stereoSamples.assign(6, 1.0f);  // decoding starts from nothing, whatever the sound held before
    const bool decoded = decodeSoundFile(path, sound);
    if (sound.stereoSamples.size() % 2 != 0) fail("an odd number of stereo samples");
    if (sound.stereoSamples.size() > maxDecodedStereoSamples) fail("more samples than the limit");
    if (sound.stereoSamples.capacity() > maxDecodedStereoSamples) fail("more memory set aside than the limit");
    if (decoded && sound.sampleRate < 1) fail("decoded without a sample rate");
    if (!decoded && (!sound.stereoSamples.empty() || sound.sampleRate != 0)) fail("a failed decode left samples");
    if (decoded && sound.durationSeconds() < 0) fail("a negative duration");
    return 0;
}
