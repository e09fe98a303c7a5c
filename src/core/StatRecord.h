#pragma once
// Base stats of a hero or of an enemy kind: the values at level 1 and the gains per level above 1.
// One record serves for both sides and both stages of its life: as a parsed row of a stat table
// (assets/data/StatHeroes.csv, StatEnemies.csv; `id` is the row's id column), and as the working
// record built from it at start-up (`id` is the row's position, the hero or enemy id). The tables'
// columns curattack, curhp, curarmor, curtimeattack, radius, distance, iattack, ihp, iarmor fill
// the fields in this order. Times are seconds; radius and distance world units.

struct StatRecord {
    int id = 0;
    float curAtk = 0.f;
    float curHP = 0.f;
    float curArmor = 0.f;
    float curTimeAtk = 0.f;  // seconds between two attacks
    float radius = 0.f;      // radius of the circle in which targets are sought
    float distance = 0.f;    // how far ahead that circle is cast
    float iAtk = 0.f;
    float iHP = 0.f;
    float iArmor = 0.f;

    static StatRecord Create(int id, float curAtk, float curHP, float curArmor, float curTimeAtk, float radius,
                             float distance, float iAtk, float iHP, float iArmor) {
        return StatRecord{id, curAtk, curHP, curArmor, curTimeAtk, radius, distance, iAtk, iHP, iArmor};
    }
    bool operator==(const StatRecord&) const = default;
};

// The names the game's tables and lookups use: table rows, then working records.
using StatHeroes = StatRecord;
using StatEnemies = StatRecord;
using HeroStat = StatRecord;
using EnemiesStat = StatRecord;
