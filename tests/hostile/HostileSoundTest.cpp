// Music files of the hostile cases through the decoder, with the program's allocations counted (which the
// Windows suites cannot replace: they leave this file out).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hostile/HostileCases.h"
#include "support/AllocationCounter.h"
#include "toolkit/sound/sound_backend.h"

namespace {

// Music files whose headers lie: the decoder keeps what the file holds, and what it sets aside for the samples
// follows what the file holds, whatever length the header claims: no block larger than twice the decoded samples
// (the growth of a vector) or 1 MiB (a small file's share). A tiny file claiming half an hour set aside 660 MiB,
// one claiming 1024 channels 16 MiB, which the sanitizers fill and clear on every decode.
class HostileSound : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSound, DecodesAsTheCaseStatesSettingAsideWhatTheFileHolds) {
    const HostileCase& c = GetParam();
    DecodedSound sound;
    AllocationCounter counter;
    const bool loaded = decodeSoundFile(c.file.string(), sound);
    const size_t largestBlock = counter.largest();
    EXPECT_LE(largestBlock, std::max<size_t>(2 * sound.stereoSamples.size() * sizeof(float), size_t{1} << 20));
    EXPECT_LE(sound.stereoSamples.capacity(), maxDecodedStereoSamples);
    expectOutcome(c, {{"loaded", loaded ? 1 : 0}, {"frames", static_cast<long>(sound.frames())}});
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSound, ::testing::ValuesIn(hostileCases("sound")),
                         [](const auto& info) { return hostileCaseName(info.param); });

}  // namespace
