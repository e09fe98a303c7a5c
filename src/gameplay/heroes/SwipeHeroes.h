#pragma once
// The player's chain of heroes: it builds the chain when the stage starts, steers it on swipes,
// arrow keys and the on-screen arrow buttons, moves it every frame, and grows and shrinks it as
// heroes join, die and are cut off.
//
// Conventions:
// - `listPart[0]` is the leader for the whole stage; it is never removed (its death ends the stage).
//   Every tail hero's `posList` equals its index in `listPart`.
// - The chain moves on a grid of four directions (see Directions) at the global `GameManager::speed`,
//   in world units per second. Only quarter turns are taken; each drops the leader's position as a
//   way-point into every follower (see MovePart). Followers keep about 1.25 apart by a per-step
//   speed correction (Getspeed); a chain step is a 60th of a second, and a slow frame takes several.
// - Steering works only while `GameManager::tutorial` ≠ 0 (the first-play tutorial turns the chain
//   itself through MoveFollowDir) and, for swipes and buttons, until the stage is lost (`isStop`).
//
// It lives on the stage object with UIGamePlay (the HUD), SetDataHeroes (the stat calculator) and
// UISkillController (the skill button), which it finds there when it is created. Sources:
// SwipeHeroes.cpp (the chain: building, growing, shrinking, losing), SwipeHeroesSteering.cpp
// (input, turning, moving) and SwipeHeroesBuffs.cpp (the skill, heals, shield, buffs, the slow).
#include "gameplay/common/Directions.h"
#include "platform/input/Gestures.h"
#include "platform/math/Vector2.h"
#include "platform/render/CameraFollow.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class HeroesController;
class MovePart;
class SetDataHeroes;
class UIGamePlay;
class UISkillController;

class SwipeHeroes : public platform::Component {
public:
    static constexpr float kClickInterval = 0.05f;  // seconds between two steering requests
    static constexpr float kSpacingFar = 1.3f;      // followers farther than this catch up
    static constexpr float kSpacingNear = 1.22f;    // followers nearer than this fall back
    static constexpr float kSpacingGain = 0.0625f;  // catch-up per step at twice the spacing
    static constexpr float kStepTime = 1.f / 60.f;  // a chain step: slow frames take several
    static constexpr float kBounceVertical = 0.15f;    // push back from a wall met moving up or down
    static constexpr float kBounceHorizontal = 0.2f;   // push back from a wall met moving sideways
    // No hero of the starting chain is laid out above this height (world units): on a portrait
    // screen, where the camera cannot rise much, the last one stands clear of the HUD.
    static constexpr float kStartTailTop = 7.5f;
    static constexpr float kBaseShield = 50.f;
    static constexpr int kShieldSupportItem = 5;    // levelItemSupport entry added to the shield
    static constexpr float kSlowSeconds = 2.f;
    static constexpr int kSlowPercent = 50;
    static constexpr float kTrentPercent = 25.f;
    static constexpr const char* kAfterSlowSpeed = "AfterSlowSpeed";
    static constexpr const char* kEffectSpiderSlow = "EffectGamePlay/Effect_SpiderSlow";
    static constexpr const char* kEffectAhelaza1 = "EffectGamePlay/Effect_Skill_Ahelaza1";
    static constexpr const char* kEffectAhelaza2 = "EffectGamePlay/Effect_Skill_Ahelaza2";
    static constexpr const char* kEffectTrent = "EffectGamePlay/Effect_Skill_Trent";

    bool isStop = false;
    float timeClick = 0.f;
    float hpShield = kBaseShield;
    Direction strDir = Direction::Down;     // the requested direction (a swipe may ask for a diagonal)
    Direction strDirOld = Direction::Down;  // the current direction; None after a request of no direction
    platform::Vector2 posHead{};
    platform::Ref<platform::GameObject> posLeader;
    float distanceHero = 1.25f;
    std::vector<platform::Ref<MovePart>> listPart;
    platform::Ref<platform::CameraFollow> _cam;  // configured
    // Where the leader starts (configured; the stage's centre unless the scene says otherwise).
    // The chain is laid out above it, against the way it first marches, so a long one starts lower
    // (StartPosition): the whole chain is in sight when the stage begins.
    platform::Vector2 startLeader{};
    platform::Ref<UIGamePlay> _UIGamePlay;
    platform::Ref<SetDataHeroes> setDataHr;
    platform::Ref<HeroesController> heroConLeader;
    platform::Ref<UISkillController> _UISkill;  // the skill button, found on creation
    std::array<std::string, 10> nameHero{"Hero_Ahelaza", "Hero_Kai",  "Hero_Semu", "Hero_Trent", "Hero_Hawk",
                                         "Hero_Taz",     "Hero_Poet", "Hero_Yoi",  "Hero_Leoka", "Hero_Helena"};
    platform::Vector2 dir{0.f, -1.f};
    bool isStart = false;
    bool isSlow = false;
    // The player's turn buffer (a desktop setting, read when the chain is created; off by default):
    // a request that comes too soon after the last (kClickInterval) waits in queuedTurn and is
    // taken, through the same rules, in the first frame the chain may turn again.
    bool turnBuffer = false;
    Direction queuedTurn = Direction::None;
    // While set (a stage the player records, see AutoPlayer), the player's turns (a swipe's
    // direction, a diagonal included; the keys, the pad, the arrow buttons) and skill requests are
    // handed to these instead of taken here (before anything of the request acts, the end of
    // Ready included); they return false for a request to go through.
    std::function<bool(Direction)> playerTurns;
    std::function<bool()> playerSkill;

    // ---- the chain (SwipeHeroes.cpp) ------------------------------------------------------------
    void SpawnHero();
    void SpawnHeroLeader();
    // Where the leader of a starting chain of `parts` heroes stands: `startLeader`, or lower where
    // the chain laid out above it would reach past kStartTailTop.
    platform::Vector2 StartPosition(int parts) const;

    // Appends hero idHr one spacing behind the last part; a full chain (maxHeroBattle) refuses silently.
    void SpawnHeroTail(int idHr);
    void SetDataHero(HeroesController* _heroCon, int _idHr);
    bool checkBuffHp() const;
    bool checkBuffAtkSpeed() const;
    void checkBuffShield(HeroesController* _hero);
    // A tail hero died: the heroes behind it move up one place. A part not in the chain is ignored.
    void RemoveList(MovePart* obj);
    // The leader bit the chain at obj: obj and every hero behind it leave (last first), each sending
    // its death event but without dying (no death effects). A part not in the chain is ignored.
    void RemoveListTail(MovePart* obj);
    // The leader died: steering stops, the tail dies (a shielded hero only loses its shield), the
    // HUD starts the lose flow.
    void Lose();

    // ---- steering and moving (SwipeHeroesSteering.cpp) -------------------------------------------
    // Steering requests (swipes, arrow keys, arrow buttons) are ignored while something halts the
    // game, except the opening "Ready", which the first request ends (see platform::Pause); the
    // skill is ignored while anything halts the game.
    void On_SwipeStart(const platform::Gesture& gesture);
    void On_Swipe(const platform::Gesture& gesture);
    void On_SwipeEnd(const platform::Gesture& gesture);
    void On_Double(const platform::Gesture& gesture);
    void checkMove();
    // A queued turn (see turnBuffer) whose time has come is asked for; called each frame.
    void TakeQueuedTurn();
    // True when strDir must be refused against strDirOld (a reversal or the current direction); a
    // diagonal is rewritten to its part across the current direction and accepted.
    bool IsTurnRefused();
    bool checkDir() { return IsTurnRefused(); }
    // Turns the chain into a grid direction; anything else does nothing. The tutorial asks by name.
    void MoveFollowDir(Direction _strDirOld);
    void MoveFollowDir(std::string_view name) { MoveFollowDir(Directions::FromName(name)); }
    void MoveAllPart(platform::Vector2 pos, platform::Vector2 direction);
    void OnclickArrowMove(int idDir);

    // ---- the whole chain's skill and buffs (SwipeHeroesBuffs.cpp) --------------------------------
    // The leader's skill (a double tap or the skill button), unless it cools down or something
    // halts the game; then the cooldown starts (also when the leader is dead and does nothing).
    void OnclickSkill();
    // Heals the leader, then every hero (the leader again): each heal capped at the maximum.
    void BuffHp(int hpBuff);
    void BuffHpAllHero(int hpBuff);
    // The leader's shield with hpShield points; a new one replaces the old at full points.
    void BuffShield();
    // Every hero now in the chain attacks twice as often for _time seconds.
    void BuffAtkSpeed(float _time);
    // Ahelaza's skill: every hero's armour + _armorB for 8 seconds, with her aura on each.
    void SkillAhelaza(float _armorB);
    // Trent's skill: the first _number + 1 heroes (leader included) deal 25 % more for 8 seconds.
    void SkillTrent(platform::GameObject* pos, float _number);
    // A spider's web reached the chain: half speed for 2 seconds, the web on every hero. A second
    // web while slowed neither stacks nor extends the slow.
    void SlowHeroes();
    void AfterSlowSpeed();
    void ShowEffectSpiderSlow(platform::GameObject& tran);
    void ShowEffectSkillAheleza(platform::GameObject& tran);
    void ShowEffectSkillTrent(platform::GameObject& tran);
    // A shielded leader at a wall, or any would-be death after a win: the leader steps back and the
    // chain turns towards the middle of the map.
    void ChangeDirection();
    void MoveListPart();
    void MoveChainStep(float step);  // one step of the leader and every follower
    // The step of follower `index` in this chain step: `step` corrected by a fixed amount per step towards
    // the spacing band.
    float Getspeed(const platform::GameObject& trans, int index, float step) const;
    // The same correction for a follower `d` from the part ahead.
    static float SpacedStep(float d, float step);

    MovePart* Leader() const;
    // The hero of a chain member (its fighter as a hero), or nullptr.
    static HeroesController* HeroOf(const MovePart* part);
    int Count() const { return static_cast<int>(listPart.size()); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int IndexOf(const MovePart* part) const;
    void SetCount();
    void Turn(Direction d);
    void ReadKeys();  // the steering and skill keys pressed this frame
    std::vector<int> subscriptions_;
};
