#pragma once
// The game's random numbers: one seedable generator for the whole process, so that a run with
// a given seed replays exactly. Whole-number draws exclude the upper bound; real draws include both.
#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(uint64_t seed);
    // A whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1].
    static float value();
};

}  // namespace platform
