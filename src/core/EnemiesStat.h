#pragma once
// An enemy kind's base stats as the game uses them: its values at level 1 and its gains per level
// above 1. Built at start-up from the enemy stat table; `id` is the row's position (the enemy id).

struct EnemiesStat {
    int id = 0;
    float curAtk = 0.f;
    float curHP = 0.f;
    float curArmor = 0.f;
    float curTimeAtk = 0.f;
    float radius = 0.f;
    float distance = 0.f;
    float iAtk = 0.f;
    float iHP = 0.f;
    float iArmor = 0.f;

    static EnemiesStat Create(int id, float curAtk, float curHP, float curArmor, float curTimeAtk, float radius,
                              float distance, float iAtk, float iHP, float iArmor) {
        return EnemiesStat{id, curAtk, curHP, curArmor, curTimeAtk, radius, distance, iAtk, iHP, iArmor};
    }
    bool operator==(const EnemiesStat&) const = default;
};
