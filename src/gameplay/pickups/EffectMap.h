#pragma once
// The seven map power-ups the leader picks up (HeroesTrigger announces each as an event): freeze
// every enemy, four bomb blasts around the leader, a treasure of coin pieces over the map, the coin
// magnet, a heal, a shield and the attack-speed boost. Their strengths and durations come from the
// support items' levels (SupportItemStats, the same numbers the shop shows), read when the stage
// starts. The treasure also rains coins when the stage is won (TreasureWin). Two countdown displays
// on the HUD, a round icon with a filling mask each, show how much of the magnet and of the attack
// speed is left.
//
// Treasure coins land on a grid of 225 free points (15 columns x = −7.08 … 9.86 and 15 rows
// y = −9.86 … 9.5, without the band |y| ≤ 1.2); treasures opened less than 8 seconds apart share
// one grid, so two coins never land on one point and a sixth treasure in a row runs out of room.
//
// It lives on the stage object next to UIGamePlay, SwipeHeroes and DropGamePlayController.
#include "core/EventParam.h"
#include "gameplay/pickups/SupportItemStats.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

#include <vector>

class DropGamePlayController;
class SwipeHeroes;
class UIGamePlay;

namespace platform {
class Transform;
}

class EffectMap : public platform::Component {
public:
    // The power-up countdowns' pictures and sizes (canvas units).
    static constexpr const char* kCountdownBack = "UIGamePlay/CountdownBack";
    static constexpr const char* kCountdownMask = "UIGamePlay/CountdownMask";
    static constexpr platform::Vector2 kCountdownSize{116.f, 116.f};
    static constexpr platform::Vector2 kCountdownIconSize{96.f, 96.f};
    static constexpr const char* kEndTreasure = "EndTreasure";
    static constexpr const char* kEndMagnet = "EndMagnet";
    static constexpr const char* kEndAttackSpeed = "EndAttackSpeed";
    static constexpr const char* kBombTemplate = "EffectGamePlay/Effect_Bomb";
    static constexpr float kTreasureWindow = 8.f;  // seconds treasures share one grid
    static constexpr float kBombRadiusExtra = 0.5f;
    static constexpr float kBombRowExtra = 0.25f;  // the blasts sit a little higher and lower than wide
    static constexpr float kBombShake = 0.3f;         // world units the view rattles by at a bomb
    static constexpr float kBombShakeSeconds = 0.45f;
    static constexpr int kGridSide = 17;
    static constexpr float kGridStep = 1.21f;
    static constexpr float kGridOrigin = 9.5f;

    std::vector<platform::Vector3> listPosTreasures;
    platform::Ref<DropGamePlayController> dropGamePlayCon;
    platform::Ref<SwipeHeroes> swipeHeroes;
    platform::Ref<UIGamePlay> _UIGamePlay;
    float radiusBomb = 2.5f;
    float durationMagnet = 8.f;
    float durationFreeze = 8.f;
    float durationAtkSpeed = 8.f;
    int maxGemInChest = 40;
    int minGem5 = 5, maxGem5 = 8;
    int minGem10 = 3, maxGem10 = 5;
    int hpBuff = 45;
    int levelBomb = 1, levelMagnet = 1, levelFreeze = 1, levelChest = 1, levelAtkSpeed = 1, levelHp = 1;
    float bombScale = 1.f;
    int bombDamage = 500;
    float timeMagnet = 0.f;
    float timeAtkSpeed = 0.f;
    bool isTreasure = false;
    platform::Ref<platform::GameObject> UIDurationMagnet;    // configured (BuildCountdowns)
    platform::Ref<platform::GameObject> UIDurationAtkSpeed;  // configured
    platform::Ref<platform::Image> maskDurationMagnet;       // configured
    platform::Ref<platform::Image> maskDurationAtkSpeed;     // configured

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Takes the numbers of the support items' levels (also what Start does with the stored levels).
    void ApplyStats(const SupportItemStats& stats);

    // ---- the power-ups ------------------------------------------------------------------------
    void Freeze(const EventParam& = {});
    void Bomb(const EventParam& leader);
    void Treasures(const EventParam& = {});
    void Magnet(const EventParam& = {});
    void AttackSpeed(const EventParam& = {});
    void BuffHp(const EventParam& = {});
    void Shield(const EventParam& = {});
    void EndTreasure();
    void EndMagnet();
    void EndAttackSpeed();
    // The stage is won: a treasure over a full grid (the HUD has switched the magnet on for good).
    void TreasureWin();

    // Four blasts around `centre`.
    void BombAt(platform::Vector3 centre);
    // The 225 free grid points, in the order i, then j.
    void AddListPosTreasures();
    // One treasure's coin pieces on free grid points; returns how many were placed.
    int InstanceCoinDropTreasure();

    // The two countdown displays (hidden) on the HUD's safe area, wired to this component.
    void BuildCountdowns(platform::Transform& hudRoot);

private:
    void Countdown(float& left, float duration, platform::Image* mask);
};
