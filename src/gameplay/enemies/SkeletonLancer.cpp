/*
 * The thrust is shown on each attack, while damage needs a hero in `hit2`.
 */
#include "gameplay/enemies/SkeletonLancer.h"

#include "services/AudioController.h"

void SkeletonLancer::Attack() {
    if (AudioController::HasInstance()) AudioController::Instance()->SoundSword();
    ShowStrike(platform::Mathf::Atan2Deg(dir.y, dir.x));
    if (Fighter* hero = HeroOf(hit2)) hero->TakeHit(damage);
}
