/*
 * Every draw advances one shared state, so an added or dropped call shifts all later results.
 */
#include "toolkit/utils/ofRandom.h"

#include <algorithm>
#include <cstdint>

namespace {
uint32_t generatorState = 1;
}

void ofSeedRandom(unsigned int seed) { generatorState = seed; }

unsigned int ofRandomState() { return generatorState; }

int ofRandomRaw() {
    // Unsigned arithmetic wraps modulo 2^32; from seed 1 the state becomes 2745024 and the draw is
    // 41.
    generatorState = generatorState * 214013u + 2531011u;
    return static_cast<int>((generatorState >> 16) & 32767u);
}

float ofRandom(float max) { return static_cast<float>(max * ofRandomRaw() / 32768.0f); }

float ofRandom(float a, float b) {
    if (a == b) return a;
    float low = std::min(a, b);
    float high = std::max(a, b);
    return static_cast<float>(low + (high - low) * ofRandomRaw() / 32768.0f);
}
