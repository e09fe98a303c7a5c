#pragma once
// Kind 6, the healing witch: attacks no hero. It keeps a wounded enemy of its circle (maybe itself)
// as its patient and heals it by its damage, cut to a whole number, every timeAtk seconds, until the
// patient is full or leaves the circle. Its first heal comes as soon as it has a patient.
#include "gameplay/enemies/EnemiesController.h"

class WitchHealing : public EnemiesController {
public:
    static constexpr float kFirstHealTimer = 5.f;
    static constexpr float kHealLift = 0.1f;

protected:
    void Entry() override;
    void Attack() override;
};
