/*
 * Slashes at and damages the hero in `hit`; without one only the sound is played.
 */
#include "gameplay/enemies/SkeletonWarrior.h"

#include "services/AudioController.h"

using platform::Vector2;

void SkeletonWarrior::Attack() {
    if (AudioController::HasInstance()) AudioController::Instance()->SoundSword();
    Fighter* hero = HeroOf(hit);
    if (!hero) return;
    Vector2 v = hero->Position() - Position();
    // A hero straight above has bearing 90, which gives a rotation of 0.
    ShowStrike(platform::Mathf::Atan2Deg(v.y, v.x) - 90.f);
    hero->TakeHit(damage);
}
