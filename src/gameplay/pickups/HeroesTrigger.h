#pragma once
// The contact rules of a hero of the chain: when its trigger circle begins to touch another object,
// the other object's tag decides (compared exactly, first match wins):
//   "Wall"   the leader only: the death sound, then Death(true) — the leader dies unless shielded
//            or the stage is won, in which cases the chain turns away from the wall.
//   "Enemy"  any hero, once the enemy kills on contact (it has faded in): the death sound, the
//            enemy dies (with its chain members behind it), then this hero dies (Death(false)).
//            The enemy is reached only as a Fighter.
//   "Hero"   the leader only, before the win, and not the hero right behind it (posList 1): the
//            death sound, then the chain is cut at the touched hero.
//   "Coin", "Coin5", "Coin10"   the leader only: 1, 5 or 10 coins for the run and a heal of 2, 12
//            or 18; the coin twinkle on the leader; the coin is gone; after the win, CheckWin.
//   "HeroFood"  the leader only: "EatHeroFood" with the food's hero, that hero joins the chain
//            (a full chain refuses it), the food is gone either way.
//   the seven power-ups   the leader only: the mission counter, the power-up's event (the bomb's
//            with the leader's object), and the item's pickup animation.
// Every other tag does nothing, and a tail hero passes over what only the leader collects.
#include "platform/scene/Component.h"

#include <string>

class HeroesController;
class UIGamePlay;

class HeroesTrigger : public platform::Component {
public:
    static constexpr const char* WALL = "Wall";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* HERO = "Hero";
    static constexpr const char* COIN_DROP = "Coin";
    static constexpr const char* COIN_DROP5 = "Coin5";
    static constexpr const char* COIN_DROP10 = "Coin10";
    static constexpr const char* HERO_FOOD = "HeroFood";
    static constexpr const char* FREEZE_DROP = "Freeze";
    static constexpr const char* SHIELD_DROP = "Shield";
    static constexpr const char* TREASURES_DROP = "Treasures";
    static constexpr const char* BOMB_DROP = "Bomb";
    static constexpr const char* ATTACK_DROP = "Attack";
    static constexpr const char* HP_DROP = "Health";
    static constexpr const char* MAGNET_DROP = "Magnet";
    static constexpr const char* kEffCoin = "EffectGamePlay/Effect_HitCoin";
    static constexpr float kWinCheckRadius = 20.f;  // no coin left within this of the centre: "Win"

    platform::Ref<HeroesController> heroesCon;  // found when created
    platform::Ref<UIGamePlay> _UIGamePlay;      // not used by the contact rules
    std::string effCoin = kEffCoin;

    void Awake() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    // The coin twinkle on the leader, a little above its feet. A twinkle still showing plays again
    // from its start: coins come in bursts under the magnet, and one object serves them all.
    void InstanceEffCoin();
    // The stage is being won: "Win" once no coin lies within 20 of the map's centre.
    static void CheckWin();
    // The death sound, at most once a frame (a contact that kills a hero and an enemy, or a bite
    // that cuts off several heroes, is one sound).
    static void SoundDeath();
    // The reward sound and one step of mission idMission.
    static void SendEventMission(int idMission);

private:
    platform::Ref<platform::GameObject> effCoinShown_;
    void Contact(platform::GameObject& other);
    void PickCoin(platform::GameObject& coin, int coins, int heal);
    void PickPowerUp(platform::GameObject& item);
};
