/*
 * Looks up an enemy kind's base record, copies it into the cur and i fields, and computes the
 * level-dependent results from those copies. Radius, distance and attack time do not grow with
 * level.
 */
#include "core/SetDataEnemies.h"

#include "core/DataController.h"
#include "platform/util/Log.h"

#include <cmath>
#include <string>

bool SetDataEnemies::SetDataInfo(int idHr, int lvl) {
    // Cleared before the lookup because the component is reused: a failed call must not leave the
    // previous enemy's values behind.
    sumAtk = sumArmor = sumHp = radius = distance = timeAtk = 0.f;
    iHP = iAtk = iArmor = 0.f;
    curHP = curAtk = curArmor = curTimeAtk = curRadius = curDistance = 0.f;

    const EnemiesStat* stat = DataController::GetStatEnemiesByID(idHr);
    if (!stat) {
        platform::Log::ErrorOnce("SetDataEnemies.missing." + std::to_string(idHr),
                                 fmt::format("no stat record for enemy kind {}; its stats stay 0 (enemy stats "
                                             "are built at start-up from StatEnemies.csv)",
                                             idHr));
        return false;
    }
    curHP = stat->curHP;
    curAtk = stat->curAtk;
    curArmor = stat->curArmor;
    curTimeAtk = stat->curTimeAtk;
    curRadius = stat->radius;
    curDistance = stat->distance;
    iHP = stat->iHP;
    iAtk = stat->iAtk;
    iArmor = stat->iArmor;

    if (lvl < 1) {
        platform::Log::WarningOnce("SetDataEnemies.level." + std::to_string(lvl),
                                   fmt::format("enemy level {} asked for; using level 1", lvl));
        lvl = 1;
    }
    // Level 1 adds no gain. With curHP 100, iHP 12.5 and level 4, L is 3 and sumHp is 137.5 cut to
    // 137.
    float L = static_cast<float>(lvl - 1);
    sumHp = std::trunc(iHP * L + curHP);
    sumAtk = std::trunc(iAtk * L + curAtk);
    sumArmor = std::trunc(iArmor * L + curArmor);
    timeAtk = curTimeAtk;
    radius = curRadius;
    distance = curDistance;
    return true;
}
