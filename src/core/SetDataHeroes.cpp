/*
 * Combines three records of one hero into the values used in a fight. SetDataInfo clears
 * everything, looks the records up, copies the base values, and then gathers all percentages from
 * boosts and awakening tiers before any formula reads them. That order matters, since the results
 * at the end are computed once from the finished sums. AddAttributeQuality routes each tier's
 * bonus to the right sum.
 */
#include "core/SetDataHeroes.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "platform/util/Log.h"

#include <cmath>
#include <string>

void SetDataHeroes::ClearResults() {
    idSkin = quality = 0;
    percentAtk = percentHp = percentArmor = percentAtkSpeed = percentRange = 0.f;
    percentRadiusBullet = percentSpeedBullet = 0.f;
    sumAtk = sumArmor = sumHp = radius = distance = timeAtk = damageSkill = 0.f;
    iHP = iAtk = iArmor = 0.f;
    curHP = curAtk = curArmor = curTimeAtk = curRadius = curDistance = 0.f;
}

// Bonuses accumulate: two tiers that both name attribute 0, with 10 and 15 percent, leave
// percentAtk at 25.
void SetDataHeroes::AddAttributeQuality(int idQuality, int percentQuality) {
    float p = static_cast<float>(percentQuality);
    switch (idQuality) {
        case kAttributeDamage: percentAtk += p; break;
        case kAttributeArmor: percentArmor += p; break;
        case kAttributeAttackSpeed: percentAtkSpeed += p; break;
        case kAttributeRange: percentRange += p; break;
        case kAttributeSpeedBullet: percentSpeedBullet += p; break;
        case kAttributeRadiusBullet: percentRadiusBullet += p; break;
        default: break;  // the label-only attributes of the third tier (explode on death …)
    }
}

bool SetDataHeroes::SetDataInfo(int idHr, bool buffHpGP, bool buffAtkSpeed) {
    ClearResults();
    const HeroInfo* info = DataController::GetHeroByID(idHr);
    const HeroStat* stat = DataController::GetStatHeroByID(idHr);
    const HeroQualityAttribute* attr = DataController::GetQualityAttibuteHeroByID(idHr);
    // All three records are required before anything is copied, so a failure leaves the cleared
    // zeros. The message names the first one missing, in the order progress, stat, quality
    // attribute.
    if (!info || !stat || !attr) {
        platform::Log::ErrorOnce(
            "SetDataHeroes.missing." + std::to_string(idHr),
            fmt::format("no {} record for hero {}; its stats stay 0 (hero records are built at start-up from "
                        "the data tables and the stored progress)",
                        !info ? "progress" : (!stat ? "stat" : "quality attribute"), idHr));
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

    int skillLevel = info->lvlSkill;
    // The level becomes an array index below, so it must be in range first: 0 is raised to 1 and
    // reads column 0, and anything above kSkillLevels reads the last column.
    if (skillLevel < 1 || skillLevel > GameManager::kSkillLevels) {
        int clamped = skillLevel < 1 ? 1 : GameManager::kSkillLevels;
        platform::Log::WarningOnce("SetDataHeroes.skill." + std::to_string(idHr),
                                   fmt::format("hero {} has skill level {}, outside 1 … {}; using level {}", idHr,
                                               skillLevel, GameManager::kSkillLevels, clamped));
        skillLevel = clamped;
    }
    // Hero ids without a skill row (none today) keep a skill value of 0.
    if (idHr >= 0 && idHr < GameManager::kHeroKinds)
        damageSkill = static_cast<float>(GameManager::dataSkill[idHr][skillLevel - 1]);

    // Health has no attribute id, so this boost is the only thing that raises percentHp.
    if (buffHpGP) percentHp += kBoostHealthPercent;
    // Shares its sum with the tier bonuses, so they add up and do not compound. Alone, 25 percent
    // turns an interval of 2 seconds into 1.75.
    if (buffAtkSpeed) percentAtkSpeed += kBoostAttackSpeedPercent;

    quality = info->quality;
    // The tests are cumulative: tier 2 takes slots 1 and 2, tier 0 takes none, and a tier above 3
    // gains nothing beyond the third slot.
    if (quality >= 1) AddAttributeQuality(attr->idquality1, attr->percentquality1);
    if (quality >= 2) AddAttributeQuality(attr->idquality2, attr->percentquality2);
    if (quality >= 3) AddAttributeQuality(attr->idquality3, attr->percentquality3);

    int level = info->level;
    if (level < 1) {
        platform::Log::WarningOnce("SetDataHeroes.level." + std::to_string(idHr),
                                   fmt::format("hero {} has level {}; deriving its stats at level 1", idHr, level));
        level = 1;
    }
    float L = static_cast<float>(level - 1);

    // Range bonuses scale the base value only; the hero's level plays no part in distance or
    // radius.
    distance = curDistance + curDistance * percentRange / 100.f;
    // Each percent of attack speed shortens the time between attacks by half a percent.
    timeAtk = curTimeAtk + curTimeAtk * percentAtkSpeed / -200.f;
    // Kept unrounded until the percentage is applied. With curAtk 20, iAtk 2.5, level 4 and 10
    // percent, 27.5 becomes 30.25 and is cut to 30; cutting 27.5 first would end at 29.
    float a = iAtk * L + curAtk;
    sumAtk = std::trunc(a + a * percentAtk / 100.f);
    float r = iArmor * L + curArmor;
    sumArmor = std::trunc(r + r * percentArmor / 100.f);
    float h = curHP + iHP * L;
    sumHp = std::trunc(h + h * percentHp / 100.f);
    radius = curRadius + curRadius * percentRange / 100.f;
    idSkin = quality;
    return true;
}
