#include "gameplay/enemies/SkeletonArcher.h"

#include "services/AudioController.h"

using platform::Vector2;

// From the archer's own centre (no lift), aimed 0.3 above the hero's feet.
void SkeletonArcher::Attack() {
    if (AudioController::HasInstance()) AudioController::Instance()->SoundBow();
    Fighter* hero = HeroOf(hit2);
    if (!hero) return;
    Shoot(Position(), hero->Position() + Vector2{0.f, kSearchLift} - Position(), kForce, true);
}
