/*
 * Derives the support items' stage numbers from their levels by linear steps; Current feeds the
 * player's stored levels into ForLevels.
 */
#include "gameplay/pickups/SupportItemStats.h"

#include "core/GameManager.h"

#include <algorithm>

SupportItemStats SupportItemStats::ForLevels(const std::array<int, kItems>& levels) {
    // Steps above level 1: levels 0 and 1 give 0, level 3 gives 2. A level 3 chest thus holds up
    // to 40 + 10 * 2 = 60 pieces.
    auto above = [&](int item) { return std::max(levels[static_cast<size_t>(item)], 1) - 1; };
    SupportItemStats s;
    const int chest = above(kChest);
    s.maxGemInChest = 40 + 10 * chest;
    s.minGem5 = 5 + 2 * chest;
    s.maxGem5 = 8 + 2 * chest;
    s.minGem10 = 3 + 2 * chest;
    s.maxGem10 = 5 + 2 * chest;
    s.hpBuff = 45 + 15 * above(kHp);
    s.durationAtkSpeed = 8.f + static_cast<float>(above(kAtkSpeed));
    s.durationMagnet = 8.f + static_cast<float>(above(kMagnet));
    s.radiusBomb = 2.5f + 0.6f * static_cast<float>(above(kBomb));
    s.bombScale = 1.f + 0.35f * static_cast<float>(above(kBomb));
    // The chain adds the stored level itself (base shield + level), so the shop shows the same.
    s.shieldPoints = static_cast<float>(levels[kShield]);
    s.durationFreeze = 8.f + static_cast<float>(above(kFreeze));
    return s;
}

SupportItemStats SupportItemStats::Current() {
    // std::copy does not check the size of its target, so a longer stored list would write past
    // the end of levels.
    static_assert(GameManager::kSupportItems == kItems);
    std::array<int, kItems> levels{};
    std::copy(GameManager::levelItemSupport.begin(), GameManager::levelItemSupport.end(), levels.begin());
    return ForLevels(levels);
}
