#pragma once
// The contact rules of a hero of the chain: when its trigger circle begins to touch another object,
// the other object's tag decides (compared exactly, first match wins):
//   "Wall"  the leader only: the death sound, then Death(true) — the leader dies unless shielded or
//           the stage is won, in which cases the chain turns away from the wall.
//   "Enemy" any hero, once the enemy kills on contact (it has faded in): the death sound, the
//           enemy dies (with its chain members behind it), then this hero dies (Death(false)).
//           The enemy is reached only as a Fighter.
//   "Hero"  the leader only, before the win, and not the hero right behind it (posList 1): the death
//           sound, then the chain is cut at the touched hero.
// Every other tag does nothing for now; the coin, hero-food and power-up rules join the table in
// Contact() with the drops.
#include "platform/scene/Component.h"

class HeroesController;

class HeroesTrigger : public platform::Component {
public:
    static constexpr const char* WALL = "Wall";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* HERO = "Hero";

    platform::Ref<HeroesController> heroesCon;  // found when created

    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void Contact(platform::GameObject& other);
};
