#include "platform/util/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eed'c4a1'0000'0001ull);
    return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Modulo bias is negligible for the small ranges a game draws from.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Engine()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits scaled by 1/(2^24 - 1) reach both ends exactly.
    double t = static_cast<double>(Engine()() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace platform
