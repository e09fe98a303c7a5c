#pragma once
// Small numeric helpers shared by gameplay modules.
#include <span>

class MathUtils {
public:
    // Weighted random choice: returns the index of one weight, with a chance proportional to it.
    // Weights of 0 (and negative or non-finite ones, which are treated as 0) are never chosen. When
    // every weight is 0, or the list is empty, the result is 0. The caller's weights are not changed.
    static int RandomCollectionIndexByChance(std::span<const float> chances);

    // The choice for a given roll in [0, 100] (RandomCollectionIndexByChance draws the roll from
    // platform::Random). The weights are scaled to add up to 100 and laid out as consecutive
    // windows, lowest index first; a roll on the border of two windows goes to the lower index.
    static int IndexByChanceForRoll(std::span<const float> chances, float roll);
};
