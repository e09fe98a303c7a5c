#pragma once
// Derives a hero's fighting values from its base stats (HeroStat), its progress (HeroInfo: level,
// skill level, tier), its awakening bonuses (HeroQualityAttribute) and the boosts bought for the
// stage. The chain and the hero screen each carry one; a caller asks for one hero, reads the result
// fields at once and hands them on. Every call first clears or overwrites everything it reports.
//
// All arithmetic is 32-bit float in the order the formulas give; "truncated" values have their
// fraction cut toward zero and stay floats. Times are seconds, radius and distance world units.
#include "platform/scene/Component.h"

class SetDataHeroes : public platform::Component {
public:
    // Attribute ids of the quality slots, and the sum each one raises.
    static constexpr int kAttributeDamage = 0;        // percentAtk
    static constexpr int kAttributeArmor = 1;         // percentArmor
    static constexpr int kAttributeAttackSpeed = 2;   // percentAtkSpeed
    static constexpr int kAttributeRange = 3;         // percentRange (radius and distance)
    static constexpr int kAttributeSpeedBullet = 4;   // percentSpeedBullet
    static constexpr int kAttributeRadiusBullet = 5;  // percentRadiusBullet
    // Stage boosts, in percent.
    static constexpr float kBoostHealthPercent = 25.f;
    static constexpr float kBoostAttackSpeedPercent = 25.f;

    int idSkin = 0;       // result: skin index (the tier)
    int quality = 0;      // result: the tier
    float percentAtk = 0.f;
    float percentHp = 0.f;
    float percentArmor = 0.f;
    float percentAtkSpeed = 0.f;
    float percentRange = 0.f;
    float sumAtk = 0.f;    // result, truncated
    float sumArmor = 0.f;  // result, truncated
    float sumHp = 0.f;     // result, truncated
    float radius = 0.f;    // result: search radius
    float distance = 0.f;  // result: search distance ahead
    float timeAtk = 0.f;   // result: seconds between attacks
    float damageSkill = 0.f;          // result: skill value
    float percentRadiusBullet = 0.f;  // summed but not used by any hero yet
    float percentSpeedBullet = 0.f;   // result
    float iHP = 0.f, iAtk = 0.f, iArmor = 0.f;
    float curHP = 0.f, curAtk = 0.f, curArmor = 0.f, curTimeAtk = 0.f, curRadius = 0.f, curDistance = 0.f;

    // Derives hero `idHr`. Returns false, with every result at 0 and the reason in the log, when the
    // hero has no progress, stat or quality record. A skill level outside 1 … 5 reads the nearest
    // skill value and a level below 1 counts as 1 (stored progress can be damaged); both are logged.
    bool SetDataInfo(int idHr, bool buffHpGP, bool buffAtkSpeed);

    // Adds `percentQuality` to the sum that `idQuality` names (table above); other ids add nothing.
    void AddAttributeQuality(int idQuality, int percentQuality);

private:
    void ClearResults();
};
