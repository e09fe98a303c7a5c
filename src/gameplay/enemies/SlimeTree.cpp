/*
 * Shoots at the hero held in `hit` and does nothing without one.
 */
#include "gameplay/enemies/SlimeTree.h"

using platform::Vector2;

void SlimeTree::Attack() {
    Fighter* hero = HeroOf(hit);
    if (!hero) return;
    Vector2 lift{0.f, kSearchLift};
    Shoot(Position() + lift, hero->Position() + lift - Position(), kForce, true);
}
