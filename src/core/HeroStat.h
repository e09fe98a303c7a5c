#pragma once
// A hero's base stats as the game uses them: its values at level 1 and its gains per level above 1.
// Built at start-up from the hero stat table; `id` is the row's position in that table.
// Times are seconds, radius and distance world units.

struct HeroStat {
    int id = 0;
    float curAtk = 0.f;
    float curHP = 0.f;
    float curArmor = 0.f;
    float curTimeAtk = 0.f;
    float radius = 0.f;    // radius of the circle in which targets are sought
    float distance = 0.f;  // how far ahead of the hero that circle is cast
    float iAtk = 0.f;
    float iHP = 0.f;
    float iArmor = 0.f;

    static HeroStat Create(int id, float curAtk, float curHP, float curArmor, float curTimeAtk, float radius,
                           float distance, float iAtk, float iHP, float iArmor) {
        return HeroStat{id, curAtk, curHP, curArmor, curTimeAtk, radius, distance, iAtk, iHP, iArmor};
    }
    bool operator==(const HeroStat&) const = default;
};
