#include "core/MathUtils.h"

#include "platform/util/Random.h"

#include <cmath>

namespace {

// Negative and non-finite weights would shift every later window; they count as "never".
float UsableWeight(float w) { return std::isfinite(w) && w > 0.f ? w : 0.f; }

}  // namespace

int MathUtils::IndexByChanceForRoll(std::span<const float> chances, float roll) {
    float sum = 0.f;
    for (float w : chances) sum += UsableWeight(w);
    if (!(sum > 0.f)) return 0;

    float low = 0.f;
    float high = 0.f;
    int lastChosen = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        float w = UsableWeight(chances[i]);
        if (w == 0.f) continue;
        float scaled = w * 100.f / sum;
        low = high;
        high = high + scaled;
        lastChosen = static_cast<int>(i);
        if (low <= roll && roll <= high) return lastChosen;
    }
    // The scaled weights can add up to a hair below 100 in float arithmetic, so a roll of 100 may
    // miss every window. It belongs to the last outcome that has a chance, never to index 0 (which
    // may have no chance at all).
    return lastChosen;
}

int MathUtils::RandomCollectionIndexByChance(std::span<const float> chances) {
    float roll = platform::Random::value() * 100.f;
    return IndexByChanceForRoll(chances, roll);
}
