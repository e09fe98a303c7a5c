#pragma once
// The stage's drops: every enemy death counts a kill for the HUD, gives the leader experience and
// drops exactly one item where the enemy died, picked by weight (below). It keeps the list of heroes
// hero food may bring into the chain (unlocked, not the leader, not already in the run) and the rule
// that at most one hero food lies on the field at a time. Every hero that dies or is cut off gets
// the death effect where it was; a tail hero lost that way may come back as hero food.
//
// Drop table, by the index the weighted pick returns (base weights in `chanceDrop`):
//   0 treasure 18 · 1 freeze 18 · 2 attack speed 20 · 3 shield 12 · 4 bomb 15 · 5 health 9 ·
//   6 magnet 10 · 7 one coin 180 · 8 five coins 50 · 9 ten coins 20 (0 until big coins are
//   unlocked) · 10 hero food (by the number of run heroes, `chanceDropHero`; 0 while the chain is
//   full, a hero food lies about, or the stage allows no more run heroes, `maxHero`).
//
// It lives on the stage object next to UIGamePlay and SwipeHeroes. The template paths are its
// configured values; the defaults are the drops of pickups/templates.cpp.
#include "core/EventParam.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <string>
#include <vector>

class SwipeHeroes;
class UIGamePlay;

class DropGamePlayController : public platform::Component {
public:
    static constexpr int kDropKinds = 11;
    static constexpr int kIndexCoin10 = 9;
    static constexpr int kIndexHeroFood = 10;
    static constexpr int kMissionKill = 19;
    static constexpr int kExpPerKill = 2;
    static constexpr int kMaxLevel = 50;

    // Configured: the drop templates, in the order of the drop table, and the death effect.
    std::string CoinDrop = "ItemDrop/Coin";
    std::string Coin5Drop = "ItemDrop/Coin5";
    std::string Coin10Drop = "ItemDrop/Coin10";
    std::string HeroFoodDrop = "ItemDrop/HeroFood";
    std::string BombDrop = "ItemDrop/Bomb";
    std::string TreasuresDrop = "ItemDrop/Treasures";
    std::string FreezeDrop = "ItemDrop/Freeze";
    std::string AttackDrop = "ItemDrop/Attack";
    std::string ShieldDrop = "ItemDrop/Shield";
    std::string HpDrop = "ItemDrop/Health";
    std::string MagnetDrop = "ItemDrop/Magnet";
    std::string EffDeath = "EffectGamePlay/Effect_Death";

    platform::Ref<UIGamePlay> _UIGamPlay;
    platform::Ref<SwipeHeroes> swipeHeroes;
    int heroInfoLeader = -1;  // the leader's hero id, whose saved record gains the experience
    int randomHr = 0;
    int crrStage = 0;
    bool isHaveHero = false;
    std::vector<int> listHeroBattleFake;
    std::array<float, kDropKinds> chanceDrop{18, 18, 20, 12, 15, 9, 10, 180, 50, 20, 0};
    std::array<float, 13> chanceDropHero{350, 135, 55, 26, 16, 11, 10, 7, 6, 5, 3, 2, 2};
    std::array<float, kDropKinds> chanceDropTrust{};
    std::array<int, 20> maxHero{2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16, 16, 16, 16, 16, 16};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- events -------------------------------------------------------------------------------
    // "EnemiesKiller": count, experience, one drop and the death effect where the enemy was.
    void OnDeath(const EventParam& param);
    // "HeroesKiller": the death effect where the hero was; a tail hero may come back as hero food.
    void HeroesDeath(const EventParam& param);
    // "HeroFood": the hero food lying about expired.
    void HeroFood(const EventParam& param);
    // "EatHeroFood": the hero joins the run.
    void EatHeroFood(const EventParam& param);

    // ---- the parts of a death -----------------------------------------------------------------
    // Rewrites the weights of the ten-coin piece and of hero food for the state now.
    void UpdateChances();
    // The weights a kill now would draw from (UpdateChances applied to a copy).
    std::array<float, kDropKinds> ChancesNow() const;
    void CalculatedExp();
    // Drops the item of a drop-table index at `at`.
    void DropByIndex(int index, platform::Vector3 at);
    void AddHeroToListFake();
    void SetChanceDrop();
    bool checkMaxHero() const;
    // Whether the run's list of heroes follows the chain here (not in the first-play tutorial).
    static bool RunCounts();

    // ---- creating ------------------------------------------------------------------------------
    // Creates the template at `at`, tells it where the leader is; as hero food it shows randomHr.
    platform::GameObject* InstanceItemDrop(const std::string& path, platform::Vector3 at, bool isHero);
    platform::GameObject* DropCoin(platform::Vector3 at) { return InstanceItemDrop(CoinDrop, at, false); }
    platform::GameObject* DropCoin5(platform::Vector3 at) { return InstanceItemDrop(Coin5Drop, at, false); }
    platform::GameObject* DropCoin10(platform::Vector3 at) { return InstanceItemDrop(Coin10Drop, at, false); }
    void InstanceEffDeath(platform::Vector3 at);

    // The template of a drop-table index 0 … 9.
    const std::string& TemplateOf(int index) const;
};
