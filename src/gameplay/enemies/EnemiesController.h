#pragma once
// The fighting side of one enemy, a chain's head or a member behind it, and the base class of the
// enemy kinds (SlimeTree, SlimeWitch, SpiderSlow, SkeletonWarrior, WitchHealing, SkeletonLancer,
// SkeletonArcher). The two plain slimes use this class unchanged: they never attack and hurt the
// chain only by touching it.
//
// Life of an enemy: created (it joins GameManager::AllEnemies; its collider is off and it fades
// in) → hittable after 1 s (collider on) → harmful after 3 s (`isTrigger`: touching a hero kills
// both) → attacking on its timer, maybe frozen for a while → dead (`isDeath`, out of AllEnemies,
// "EnemiesKiller" sent, object destroyed). An enemy destroyed any other way (the scene closing)
// leaves AllEnemies too, so the list never holds a stale entry.
//
// The attack search of a frame starts 0.3 above the enemy's feet: with `isAtkFront` a circle of
// `radius` cast `distance` ahead along the facing `dir` (kept by its MovePart); otherwise a circle of
// `radius` around it (with `noAtkAfter`, only a hero ahead counts); a healer (`isHealing`) looks for
// a wounded enemy in its circle instead. When one is found and `timeAtk` seconds have passed, the
// kind's Attack() runs.
//
// Configured on the templates (never changed by code): radius, distance, isAtkFront, noAtkAfter,
// isHealing, isAtk, speed, isHead, effAttack, idEnemy. SetData gives the stats (the spawner);
// whole numbers are kept in floats. Heroes, projectiles and blasts reach an enemy through Fighter:
// TakeHit is get_hit, Heal is Buff, Die is Death.
#include "gameplay/common/Fighter.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

class BarHpController;
class GraphicController;
class MovePart;
class MovementEnemies;

class EnemiesController : public Fighter {
public:
    // Names of the scheduled calls.
    static constexpr const char* kCanKill = "CanKill";
    static constexpr const char* kEndBlur = "EndBlur";
    static constexpr const char* kEndEffectFreeze = "EndEffectFreeze";
    static constexpr const char* kEffectFreeze = "EffectGamePlay/Effect_Freeze";
    static constexpr float kHittableAfter = 1.f;   // seconds until the collider is on
    static constexpr float kHarmfulAfter = 3.f;    // seconds until touching it kills
    static constexpr float kFreezeLook = 8.f;      // seconds the freeze look lasts
    static constexpr float kSearchLift = 0.3f;     // the search starts this far above the feet

    int idEnemy = -1;           // configured: the kind id 0 … 8 (-1: the tutorial dummy)
    float radius = 0.f;         // configured
    float distance = 0.f;       // configured
    bool isAtkFront = false;    // configured
    bool noAtkAfter = false;    // configured
    bool isHealing = false;     // configured
    bool isAtk = false;         // configured
    float damage = 0.f;
    float crrDamage = 0.f;
    float healthMax = 0.f;
    float currentHealth = 0.f;
    float armor = 0.f;
    float crrArmor = 0.f;
    float crrTime = 1.f;
    float timeAtk = 1.f;
    float crrTimeAtk = 1.f;
    float speed = 0.f;          // configured: this member's walking speed, units per second
    bool isFreeze = false;
    bool isTrigger = false;
    bool isHead = false;        // configured
    bool isDeath = false;
    std::string effAttack;      // configured: template path of the attack effect or projectile
    platform::Ref<platform::GameObject> target;  // a healer's patient
    platform::Ref<platform::GameObject> trans;
    // The queries of the last frame: the hero around (hit), the hero ahead (hit2), the enemies in
    // a healer's circle (hit3).
    platform::Ref<platform::Collider2D> hit;
    platform::Ref<platform::Collider2D> hit2;
    std::vector<platform::Ref<platform::Collider2D>> hit3;
    platform::Ref<platform::BoxCollider2D> box2D;
    platform::Ref<BarHpController> barHp;
    platform::Ref<::MovePart> movePart;
    platform::Ref<GraphicController> graphic;
    platform::Ref<MovementEnemies> movementEnemies;  // its own for a head, the head's for a member
    platform::Ref<platform::GameObject> effFreeze;

    // The stats from the stat calculator. radius and distance are not taken: the template's own
    // values stay (the kind's reach is part of its look and feel, not of its level).
    void SetData(float healthMax, float damage, float armor, float timeAtk, float radius, float distance);

    // A hero's hit: health − (damage − armour), truncated and not floored, so a hit weaker than the
    // armour heals, even above the maximum. The bar shows; at 0 or below the enemy dies (once).
    void get_hit(float damage);
    // Heals up to the maximum (a healer's heal); the bar does not show for it.
    void Buff(int HealthBuff);
    void SetBarHp(int hpBuff);
    // Kills this enemy and every member of its chain behind it (the last one first). Killing the
    // head ends the whole chain. A second call does nothing.
    void Death();
    // Removes this one enemy: out of AllEnemies, "EnemiesKiller" with its object, destroyed.
    void DeathDrop();

    // The freeze look: no attacks (the timer stands still) and the ice block for 8 seconds, which a
    // new freeze restarts. Movement is frozen separately by MovementEnemies::Freeze.
    void ShowEffectFreeze();
    void EndEffectFreeze();
    void DestroyEffectFreeze();

    // currentHealth / healthMax; an enemy without a maximum (the tutorial dummy) counts as whole, so
    // no healer ever takes it as a patient.
    float checkPercentHp() const { return healthMax > 0.f ? currentHealth / healthMax : 1.f; }
    void SetMovementEnemies(MovementEnemies* movement);

    // The entry: collider off, fade-in, hittable after 1 s, harmful after 3 s.
    void MakeBlur();
    void CanKill();
    void EndBlur();

    // A healer's patient stays while it is wounded and inside the circle.
    void checkHealing();
    void checkTarget();
    // Faded in far enough to be touched and hit (its collider is on).
    bool hittable() const;

    // The kind's attack, run by the attack loop when it found its target and the timer ran out;
    // nothing in the base class (the plain slimes).
    virtual void Attack() {}

    // ---- as a Fighter ---------------------------------------------------------------------------
    void TakeHit(float dmg) override { get_hit(dmg); }
    void Heal(int amount, bool) override { Buff(amount); }
    bool IsAlive() const override { return !isDeath; }
    void Die() override { Death(); }
    bool KillsOnContact() const override { return isTrigger && !isDeath; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The entry step, run when the enemy first becomes active; the base version is MakeBlur.
    virtual void Entry() { MakeBlur(); }
    // The attack search and timer of one frame (Update runs it).
    void SearchAndAttack(float deltaTime);
    // Fires effAttack at `from`, turned to and pushed once along `aim` (normalised × `force`); the
    // projectile carries `damage` unless `carriesDamage` is false. Nothing when the template is missing.
    platform::GameObject* Shoot(platform::Vector2 from, platform::Vector2 aim, float force, bool carriesDamage);
    // effAttack as a child at local (0, 0, 0) turned by `degrees` (the melee strikes).
    void ShowStrike(float degrees);
    // The hero whose collider the last around (hit) or forward (hit2) query found.
    Fighter* HeroOf(const platform::Ref<platform::Collider2D>& found) const;

private:
    bool IsAhead(platform::Vector2 other) const;
    void SearchPatient();
    std::vector<platform::Collider2D*> found_;  // scratch of the healer's query, reused every frame
    bool barCounting_ = false;  // the health bar is up: Update ticks its count (BarHpController::CountDown)
};
