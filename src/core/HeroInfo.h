#pragma once
// The player's progress with one hero; stored with the game. Other modules change these fields in
// place (level, experience, skill level, tier, best kills).

struct HeroInfo {
    int id = 0;
    int level = 1;     // experience level, from 1
    int lvlSkill = 1;  // skill level, 1 to 5
    int quality = 0;   // awakening tier, 0 to 3: how many quality slots apply; also the skin index
    int exp = 0;       // experience gathered towards the next level
    int bestKill = 0;  // most kills in one run with this hero as leader

    static HeroInfo Create(int id, int level, int lvlSkill, int quality, int exp, int bestKill) {
        return HeroInfo{id, level, lvlSkill, quality, exp, bestKill};
    }
    bool operator==(const HeroInfo&) const = default;
};
