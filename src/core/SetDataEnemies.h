#pragma once
// Derives an enemy kind's fighting values at a given level from its base stats (EnemiesStat): base
// value plus the per-level gain for every level above 1. Enemies get no percentage bonuses. The
// enemy spawner carries one and reads the results right after each call.
#include "platform/scene/Component.h"

class SetDataEnemies : public platform::Component {
public:
    float sumAtk = 0.f;    // result, truncated
    float sumArmor = 0.f;  // result, truncated
    float sumHp = 0.f;     // result, truncated
    float radius = 0.f;
    float distance = 0.f;
    float timeAtk = 0.f;
    float iHP = 0.f, iAtk = 0.f, iArmor = 0.f;
    float curHP = 0.f, curAtk = 0.f, curArmor = 0.f, curTimeAtk = 0.f, curRadius = 0.f, curDistance = 0.f;

    // Derives enemy kind `idHr` at level `lvl`. Returns false, with every result at 0 and the reason
    // in the log, when the kind has no stat record. A level below 1 counts as 1.
    bool SetDataInfo(int idHr, int lvl);
};
