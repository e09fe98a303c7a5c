#pragma once
// The fighting side of one hero of the chain, and the base class of the ten hero kinds.
//
// Every frame a hero looks for enemies (objects on the physics layer "Enemy") from a point 0.3 above
// its feet: in the front mode (`isAtkFront`) a circle of `radius` swept `distance` ahead along its
// facing `dir`, in the around mode a circle of `radius` around it (with `noAtkAfter`, enemies behind
// it do not count). When one is found and `timeAtk` seconds have passed since its last attack, it
// runs the kind's Attack(). It takes damage through twice its armour and an optional shield, heals,
// carries timed buffs and dies, which either shortens the chain or, for the leader, loses the stage.
//
// Configured on the hero templates: id, isAtkFront, noAtkAfter, bulletSpeed, isHead, effAttack (and
// the kinds' own templates). The ways a kind strikes (a slash, a shot, a lob, a blast) are shared
// here and live in HeroesStrikes.cpp; each kind's Attack and Skill are in its own class.
// SetData gives the stats; the chain controller sets swipeHero and posList. The facing `dir` (from
// Fighter) is kept by the hero's MovePart. Damage values are whole numbers held in floats. Enemies,
// projectiles and blasts reach a hero through Fighter: TakeHit is get_hitEnemy, Heal is SetBarHp.
#include "gameplay/common/Fighter.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

class AudioController;
class BarHpController;
class BulletController;
class EffectHitTargetController;
class MovePart;
class SwipeHeroes;

class HeroesController : public Fighter {
public:
    // The heal sparkles and the shield bubble a hero shows on itself.
    static constexpr const char* kEffectHp = "EffectGamePlay/Effect_Hp";
    static constexpr const char* kEffectShield = "EffectGamePlay/Effect_Shield";
    // Names of the scheduled buff ends.
    static constexpr const char* kEndBuffAtkSpeed = "EndBuffAtkSpeed";
    static constexpr const char* kEndArmor = "EndArmor";
    static constexpr const char* kEndDamage = "EndDamage";
    static constexpr float kBuffSeconds = 8.f;   // armour and damage buffs
    static constexpr float kStartTimer = 4.f;    // crrTime of a new hero
    static constexpr float kSearchLift = 0.3f;   // the search starts this far above the hero's position

    int id = 0;                 // configured
    bool isAtkFront = false;    // configured
    bool noAtkAfter = false;    // configured
    int quality = 0;
    float bulletSpeed = 0.f;    // configured base force of the projectile
    float damage = 0.f;
    float crrDamage = 0.f;
    float damageSkill = 0.f;
    float armor = 0.f;
    float crrArmor = 0.f;
    float crrTime = kStartTimer;
    float timeAtk = 0.f;
    float crrTimeAtk = 0.f;
    float healthMax = 0.f;
    float currentHealth = 0.f;
    float healthShield = 0.f;
    float radius = 0.f;
    float distance = 0.f;
    bool isDeath = false;
    bool isHead = false;        // configured: true on the leader templates
    bool isShield = false;
    platform::Ref<platform::GameObject> trans;
    std::string effAttack;      // configured: template path of the kind's attack effect or projectile
    platform::Ref<::MovePart> MovePart;  // not looked up on a leader
    // The around query of the last frame (refreshed each frame before any attack runs).
    std::vector<platform::Ref<platform::Collider2D>> hit;
    // The front query of the last frame: the first enemy ahead, or none.
    platform::Ref<platform::Collider2D> hit2;
    platform::Ref<BarHpController> barHp;
    platform::Ref<SwipeHeroes> swipeHero;
    // The enemies chosen for the current attack in the around mode with noAtkAfter.
    std::vector<platform::Ref<platform::GameObject>> listEnemies;
    int posList = 0;
    platform::Ref<platform::GameObject> _shield;

    int Id() const { return id; }

    // The stats from the stat calculator; damage is truncated to a whole number, the projectile
    // force raised by percentSpeedBullet percent (once per call: call it once per hero).
    void SetData(float _healthMax, float _damage, float _armor, float _timeAtk, float _radius, float _distance,
                 float _damageSkill, float percentSpeedBullet, int _quality);

    // ---- the kind's operations (the base class does nothing; every kind overrides them) ---------
    virtual void Attack() {}
    virtual void Skill() {}
    virtual void ExplodeWhenDeath() {}

    // The leader's skill, if the hero is alive.
    void ShowSkill();

    // ---- damage, healing and buffs ------------------------------------------------------------
    // A hit from an enemy: the damage less twice the armour, truncated, with no lower bound (a hit
    // weaker than twice the armour heals, even above the maximum). A shield takes it all instead;
    // damage beyond the shield is lost.
    void get_hitEnemy(float _damage);
    void Buff(int _hpBuff, bool isEff);
    // Heals up to the maximum; with isEff the heal sparkles show.
    void SetBarHp(int _hpBuff, bool isEff);
    void InstanceEffHp();
    // Raises (or renews with full points) the shield and its bubble.
    void BuffShield(float _hpShield);
    void BreakShield();
    // Halves the attack time for _time seconds; a renewal restarts the time.
    void BuffAtkSpeed(float _time);
    void EndBuffAtkSpeed();
    // Armour + _armorBuff for 8 seconds, counted from the first of overlapping buffs.
    void BuffArmor(float _armorBuff);
    void EndArmor();
    // Damage + percent of the base damage for 8 seconds, counted from the first of overlapping buffs.
    void BuffAttackPecent(float percent);
    void EndDamage();

    // ---- death --------------------------------------------------------------------------------
    // Dies, unless the stage is won (the chain only turns) or a shield is up (the shield breaks and,
    // at a wall, the chain turns). A dead leader loses the stage and is deactivated; a dead tail hero
    // leaves the chain and is destroyed.
    void Death(bool isWall);
    // The leader biting its own tail: the touched hero and all behind it leave the chain.
    void CutTail(::MovePart* _movePart);
    // "HeroesKiller" with (id, this hero's object).
    void SendEventDeath();

    // ---- as a Fighter ---------------------------------------------------------------------------
    void TakeHit(float damage) override { get_hitEnemy(damage); }
    void Heal(int amount, bool showEffect) override { SetBarHp(amount, showEffect); }
    bool IsAlive() const override { return !isDeath; }
    void Die() override { Death(false); }

    void Awake() override;
    void Update() override;

    // ---- the strikes the kinds share (HeroesStrikes.cpp) ----------------------------------------
    // Degrees about the screen axis of a vector (atan2, × 57.29578); the facing's angle.
    static float AngleOf(platform::Vector2 v);
    float FacingAngle() const { return AngleOf(dir); }
    // The live enemy (as a fighter) on an object, or nullptr.
    static Fighter* FighterOf(const platform::GameObject* enemy);
    // The first enemy of this frame's around query, or nullptr.
    platform::GameObject* FirstAround() const;
    // The enemy ahead found this frame, or nullptr.
    platform::GameObject* FrontTarget() const;
    // An instance of `path` as a child of the hero at local (0, 0, 0), turned by `degrees`.
    platform::GameObject* InstanceOnHero(const std::string& path, float degrees);
    // A slash: the effect turned to `degrees` − 90 on the hero, `damage` split equally among
    // listEnemies.
    void Slash(float degrees);
    // A shot: a projectile at the hero's position turned to the aim, pushed once by `force` along
    // it, hitting for `damageBl`; with lifeSeconds > 0 it is gone that long after firing.
    BulletController* Shot(const std::string& path, platform::Vector2 aim, float force, float damageBl,
                           float lifeSeconds = 0.f);
    // A lob at `target` (its position + 0.3 up, fixed now): the projectile starts 0.3 above the
    // hero, flies at 8 units per second and bursts there with `blastRadius` and `damage`.
    BulletController* Lob(const std::string& path, const platform::GameObject& target, float blastRadius);
    // A blast of `path` at `at` striking `damage` within `radius` when it first becomes active.
    EffectHitTargetController* InstanceBlast(const std::string& path, platform::Vector3 at, float damage,
                                             float radius);
    // The game's sounds, or nullptr where no audio runs.
    static AudioController* Audio();

protected:
    // The target search and attack timer of one frame (Update runs it). The search runs only on
    // frames where the timer allows an attack, unless the kind reads its targets at other times.
    void SearchAndAttack(float deltaTime);
    bool searchEveryFrame_ = false;  // a kind whose skill strikes what the last search found

private:
    bool IsAhead(const platform::GameObject& enemy) const;
    std::vector<platform::Collider2D*> found_;  // scratch for the around query, reused every frame
    bool barCounting_ = false;  // the health bar is up: Update ticks its count (BarHpController::CountDown)
};
