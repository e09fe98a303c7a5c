#pragma once
// Moves one enemy chain (a single enemy is a chain of one). It sits on the head only and drives
// every member through its MovePart, the same way-point machinery as the hero chain.
//
// The head walks straight legs to target points drawn at random, alternating horizontal and
// vertical legs (`rdDir` even: horizontal). A new chain of several first walks straight down to
// y = −10. Each leg ends at its target point, at a wall within 0.5 ahead, or at a hero within 2
// ahead (that last at most once every 3 seconds); then the next leg is drawn. When the head turns,
// every member gets the head's position as a way-point, so it turns exactly there, and keeps its
// spacing by a per-frame correction (Getspeed). The map's walls stand at ±11: targets are clamped
// to ±12, so a leg towards the edge always ends at the wall's ray first.
//
// Speeds: `speed` is the members' average (CalculatorSpeed); `crrSpeed` is 0 while the stage is
// paused (StopNow / Continue); `hsSpeed` is 0 while frozen (Freeze / AfterFreeze). Freezing and
// pausing are independent. An idle chain (`isIdle`, configured) never walks: it turns on the spot
// every 3 seconds.
#include "gameplay/common/Directions.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

class MovePart;

class MovementEnemies : public platform::Component {
public:
    static constexpr const char* kAfterFreeze = "AfterFreeze";
    static constexpr const char* kRandomDirection = "RandomDirection";
    static constexpr float kHeroRay = 2.f;          // a hero this close ahead ends the leg
    static constexpr float kWallRay = 0.5f;         // a wall this close ahead ends the leg
    static constexpr float kHeroTurnPause = 3.f;    // seconds between two turns caused by heroes
    static constexpr float kIdleTurn = 3.f;         // seconds between two turns of an idle enemy
    static constexpr float kNewChainY = -10.f;      // a new chain first walks down to here
    static constexpr float kSideLimit = 8.f;        // beyond this the head turns back to the middle
    static constexpr float kLegMin = 7.f;           // a leg's length is drawn from 7 …
    static constexpr float kLegMax = 15.5f;         // … to 15.5
    static constexpr float kTargetLimit = 12.f;     // targets are clamped to ±12
    // Spacing of the members (a new chain is spawned 1.4 apart): farther than kSpacingFar a member
    // gains (d / kCatchUpDivisor − 1) × kSpacingGain per frame; nearer than kSpacingNear it is
    // corrected by (d / kFallBackDivisor − 1) × kSpacingGain, which is negative below 1.22.
    static constexpr float kSpacingFar = 1.4f;
    static constexpr float kSpacingNear = 1.32f;
    static constexpr float kCatchUpDivisor = 1.3f;
    static constexpr float kFallBackDivisor = 1.22f;
    static constexpr float kSpacingGain = 0.0625f;

    int rdDir = 0;
    float currentTime = kHeroTurnPause;
    float speed = 0.f;
    float crrSpeed = 0.f;
    float hsSpeed = 1.f;
    bool isHavePos = false;
    platform::Vector2 pos{};
    platform::Vector2 dirTrust{0.f, -1.f};
    platform::Ref<platform::Collider2D> hit;   // hero ahead
    platform::Ref<platform::Collider2D> hit2;  // wall ahead
    // The chain's members in order; entry 0 is the head itself (the template puts it there).
    std::vector<platform::Ref<MovePart>> listPart;
    bool isIdle = false;  // configured

    // speed and crrSpeed = the average of the members' own speeds.
    void CalculatorSpeed();
    // Member obj and every member behind it die, the last one first. A member not in the list
    // (already removed) changes nothing.
    void RemoveEnemyTail(MovePart* obj);
    // Stops the chain for `time` seconds; a new freeze restarts the time. Every member shows the
    // freeze look and stops attacking (for its own 8 seconds).
    void Freeze(float time);
    void AfterFreeze();
    // The stage's pause: the chain stands (members still settle their spacing); Continue walks on.
    void StopNow();
    void Continue();

    // ---- the steps of a leg ---------------------------------------------------------------------
    void checkRandomMove();
    void RandomDirection();
    void RandomMove();
    void RandomMoveX();
    void RandomMoveY();
    void MoveToPoint();
    void ClearListPoint();
    void MoveAllPart(platform::Vector2 point, platform::Vector2 direction);
    void MoveListPart();
    float Getspeed(const platform::GameObject& trans, int index, float step) const;
    // The same correction for a member `d` from the one ahead.
    static float SpacedStep(float d, float step);

    MovePart* Head() const;
    int Count() const { return static_cast<int>(listPart.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Turn();
    void DropLostMembers();
    // MoveToPoint with the head standing at `head`: at the leg's target the next leg is drawn.
    void ArriveAt(platform::Vector2 head);
};
