#pragma once
// One parsed row of the enemy stat table (assets/data/StatEnemies.csv): an enemy kind's values at
// level 1 and what it gains per level. Same columns as the hero table.

struct StatEnemies {
    int id = 0;
    float curattack = 0.f;
    float curhp = 0.f;
    float curarmor = 0.f;
    float curtimeattack = 0.f;  // seconds between two attacks
    float radius = 0.f;         // world units
    float distance = 0.f;       // world units
    float iattack = 0.f;
    float ihp = 0.f;
    float iarmor = 0.f;

    StatEnemies() = default;
    StatEnemies(int id_, float curattack_, float curhp_, float curarmor_, float curtimeattack_, float radius_,
                float distance_, float iattack_, float ihp_, float iarmor_)
        : id(id_), curattack(curattack_), curhp(curhp_), curarmor(curarmor_), curtimeattack(curtimeattack_),
          radius(radius_), distance(distance_), iattack(iattack_), ihp(ihp_), iarmor(iarmor_) {}
    bool operator==(const StatEnemies&) const = default;
};
