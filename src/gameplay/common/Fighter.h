#pragma once
// What a hero and an enemy have in common as fighters, so that the code between the two sides —
// chain members (MovePart), projectiles, blasts and contacts — works with either one without
// knowing its concrete class. HeroesController (and the hero kinds) and EnemiesController (and
// the enemy kinds) derive from it; `GetComponent<Fighter>()` finds the fighter of an object.
//
// A fighter faces one of the four grid directions (`dir`, down at first), which its MovePart
// keeps up to date; it takes hits and heals through its own rules (armour, shield, health bar),
// and it knows whether it is still alive.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class Fighter : public platform::Component {
public:
    // The facing: one of the four unit vectors of the grid. Written by the fighter's MovePart
    // whenever the member turns; the attack searches look along it.
    platform::Vector2 dir{0.f, -1.f};

    // Where the fighter stands on the map (its object's world position).
    platform::Vector2 Position() const;
    platform::Vector2 Facing() const { return dir; }
    void SetFacing(platform::Vector2 facing) { dir = facing; }

    // A hit of `damage` as dealt, before the fighter's own armour and shield.
    virtual void TakeHit(float damage) = 0;
    // Heals `amount`, never above the maximum; with `showEffect` the side's heal effect shows.
    virtual void Heal(int amount, bool showEffect) = 0;
    // False from the moment the fighter has died, even while its object is still in play.
    virtual bool IsAlive() const = 0;
    // Dies at once, by its side's rules: a hero's shield (or a won stage) still saves it; an enemy
    // takes the members of its chain behind it along.
    virtual void Die() = 0;
    // True when touching this fighter kills the one who touched it (an enemy once it has faded in).
    virtual bool KillsOnContact() const { return false; }
};
