#include "gameplay/enemies/SpiderSlow.h"

using platform::Vector2;

// The web carries no damage: its template is a slowing projectile.
void SpiderSlow::Attack() {
    Fighter* hero = HeroOf(hit);
    if (!hero) return;
    Vector2 lift{0.f, kSearchLift};
    Shoot(Position() + lift, hero->Position() + lift - Position(), kForce, false);
}
