/*
 * Runs one enemy from its entry to its death. Awake caches the components it works with and joins
 * GameManager::AllEnemies, Start begins the entry, and two scheduled calls later switch on the
 * collider and the harm on touch. Update ticks the health bar and then the attack search, which
 * stores what it found in hit, hit2 or target before calling the virtual Attack(), so a kind can
 * read its victim from there. Death ends in DeathDrop, where isDeath makes sure that the event and
 * the destruction happen once.
 */
#include "gameplay/enemies/EnemiesController.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/common/BarHpController.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

using platform::GameObject;
using platform::Vector2;

namespace {

int HeroMask() {
    static const int mask = platform::LayerMask::GetMask({"Hero"});
    return mask;
}

int EnemyMask() {
    static const int mask = platform::LayerMask::GetMask({"Enemy"});
    return mask;
}

}  // namespace

void EnemiesController::Awake() {
    GameManager::AllEnemies.emplace_back(&gameObject());
    trans = &gameObject();
    movePart = GetComponent<::MovePart>();
    graphic = gameObject().GetComponentInChildren<GraphicController>(true);
    box2D = GetComponent<platform::BoxCollider2D>();
    if (!barHp) barHp = gameObject().GetComponentInChildren<BarHpController>(true);
    // Only a head looks up its own movement here; a member's is left for SetMovementEnemies to
    // set.
    if (isHead) movementEnemies = GetComponent<MovementEnemies>();
    hit3.reserve(8);
    found_.reserve(8);
}

void EnemiesController::Start() { Entry(); }

// However the enemy goes (killed, or its scene closing), it leaves the list of live enemies.
void EnemiesController::OnDestroy() {
    auto& all = GameManager::AllEnemies;
    GameObject* self = &gameObject();
    // Empty references are swept out along with this enemy. A second run finds nothing to remove,
    // which matters because DeathDrop calls this method directly.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [self](const platform::Ref<GameObject>& e) { return !e || e.get() == self; }),
              all.end());
}

void EnemiesController::SetMovementEnemies(MovementEnemies* movement) { movementEnemies = movement; }

// ---- entering the stage -----------------------------------------------------------------------------

void EnemiesController::MakeBlur() {
    // With the collider off, hittable() is false. CanKill turns it on two seconds before EndBlur
    // makes touching harmful (1 s against 3 s).
    if (box2D) box2D->SetEnabled(false);
    if (graphic) graphic->MakeBlur();
    Invoke(kCanKill, kHittableAfter, [this] { CanKill(); });
    Invoke(kEndBlur, kHarmfulAfter, [this] { EndBlur(); });
}

void EnemiesController::CanKill() {
    if (box2D) box2D->SetEnabled(true);
}

void EnemiesController::EndBlur() { isTrigger = true; }

bool EnemiesController::hittable() const { return box2D && box2D->enabled(); }

// ---- stats, damage and healing ------------------------------------------------------------------------

void EnemiesController::SetData(float healthMax_, float damage_, float armor_, float timeAtk_, float, float) {
    armor = crrArmor = armor_;
    timeAtk = crrTimeAtk = timeAtk_;
    // Damage loses its fraction here, 7.9 becoming 7, while health and armour are stored as given.
    damage = crrDamage = std::trunc(damage_);
    healthMax = currentHealth = healthMax_;
    if (barHp) {
        barHp->SetHpMax(healthMax);
        barHp->SetClipHp(currentHealth);
    }
}

void EnemiesController::get_hit(float dmg) {
    // The difference is truncated, not the two inputs: damage 10.5 against armour 3 gives 7.5 and
    // costs 7 health, while damage 2 against armour 5 gives -3 and adds 3.
    currentHealth -= std::trunc(dmg - armor);
    if (barHp) {
        barHp->SetClipHp(currentHealth);
        barHp->ShowBar();
        barCounting_ = true;
    }
    if (currentHealth <= 0.f && !isDeath) Death();
}

void EnemiesController::Buff(int HealthBuff) { SetBarHp(HealthBuff); }

void EnemiesController::SetBarHp(int hpBuff) {
    // The sum is capped, so 95 of 100 healed by 10 ends at 100.
    currentHealth = std::min(healthMax, currentHealth + static_cast<float>(hpBuff));
    if (barHp) barHp->SetClipHp(currentHealth);
}

// ---- death ----------------------------------------------------------------------------------------------

void EnemiesController::Death() {
    if (isDeath) return;
    // The chain's movement takes this member and everyone behind it out, each through DeathDrop.
    // Without one (its head is already gone) the enemy still dies, alone.
    if (MovementEnemies* movement = movementEnemies.get(); movement && movePart) {
        movement->RemoveEnemyTail(movePart.get());
        if (!isDeath) DeathDrop();  // it was no longer in the chain's list
        return;
    }
    DeathDrop();
}

void EnemiesController::DeathDrop() {
    if (isDeath) return;
    // Set before the event goes out, so a listener that calls Death or DeathDrop on this enemy
    // again returns at once.
    isDeath = true;
    OnDestroy();  // out of AllEnemies before anyone hears of the death
    EventManager::TriggerEvent(Events::EnemiesKiller, &gameObject());
    platform::Destroy(&gameObject());
}

// ---- freeze look ----------------------------------------------------------------------------------------

void EnemiesController::ShowEffectFreeze() {
    isFreeze = true;
    // The block of an earlier freeze goes first; otherwise effFreeze would be overwritten and
    // nothing here could remove the old block any more.
    DestroyEffectFreeze();
    effFreeze = EnemyTemplates::Instance(kEffectFreeze, &transform());
    if (effFreeze) {
        effFreeze->transform().SetLocalPosition({});
        effFreeze->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    // Without the cancel, the earlier timer would end a renewed freeze too soon: frozen at 0 s and
    // again at 5 s, the look must last until 13 s, not 8 s.
    CancelInvoke(kEndEffectFreeze);
    Invoke(kEndEffectFreeze, kFreezeLook, [this] { EndEffectFreeze(); });
}

void EnemiesController::EndEffectFreeze() {
    isFreeze = false;
    DestroyEffectFreeze();
}

void EnemiesController::DestroyEffectFreeze() {
    if (effFreeze) platform::Destroy(effFreeze.get());
    effFreeze.reset();
}

// ---- the attack loop ------------------------------------------------------------------------------------

void EnemiesController::Update() {
    // The count runs only while the bar is up; a missing bar or a false result from CountDown
    // stops it until the next get_hit.
    if (barCounting_) barCounting_ = barHp && barHp->CountDown(platform::Time::deltaTime);
    SearchAndAttack(platform::Time::deltaTime);
}

void EnemiesController::SearchAndAttack(float deltaTime) {
    if (!isAtk || isFreeze) return;
    // crrTime starts at 1, so with a timeAtk of 2.5 the first attack is possible after 1.5 s of
    // unfrozen time.
    crrTime += deltaTime;
    if (isHealing) {
        // A healer queries even while its timer is still running, because checkHealing needs the
        // current circle to tell whether the patient has left it.
        platform::Physics2D::OverlapCircleAll(transform().position(), radius, found_, EnemyMask());
        hit3.clear();
        for (platform::Collider2D* c : found_) hit3.emplace_back(c);
        if (target) {
            if (crrTime >= timeAtk) {
                Attack();
                crrTime = 0.f;
            }
            checkHealing();
            return;
        }
        SearchPatient();
        return;
    }
    // Attackers search only once their timer allows an attack: what a search finds is used for
    // nothing but the attack, so a search during the wait would change nothing, and a crowd of
    // enemies waiting out their timers costs no physics queries.
    if (crrTime < timeAtk) return;
    Vector2 origin = Vector2(transform().position()) + Vector2{0.f, kSearchLift};
    if (isAtkFront) {
        platform::RaycastHit2D cast = platform::Physics2D::CircleCast(origin, radius, dir, distance, HeroMask());
        // Stored before Attack() so that the kind can reach the hero through HeroOf(hit2). A miss
        // leaves the timer full, so the cast repeats on the following frames until it hits.
        hit2 = cast.collider;
        if (cast) {
            Attack();
            crrTime = 0.f;
        }
        return;
    }
    platform::Collider2D* found = platform::Physics2D::OverlapCircle(origin, radius, HeroMask());
    hit = found;
    if (!found) return;
    // With noAtkAfter a hero behind is no target: no attack, and the timer keeps running.
    if (noAtkAfter && !IsAhead(found->transform().position())) return;
    Attack();
    crrTime = 0.f;
}

// Compares along the facing axis only, and equality counts as ahead: facing right at x = 2, a hero
// at x = 2 is ahead and one at 1.9 is not. When dir matches none of the four directions, nobody is
// ahead.
bool EnemiesController::IsAhead(Vector2 other) const {
    Vector2 me = transform().position();
    if (dir == Vector2::right()) return me.x <= other.x;
    if (dir == Vector2::left()) return me.x >= other.x;
    if (dir == Vector2::up()) return me.y <= other.y;
    if (dir == Vector2::down()) return me.y >= other.y;
    return false;
}

// The last wounded enemy of the circle becomes the patient (the healer itself may be one).
void EnemiesController::SearchPatient() {
    for (const auto& c : hit3) {
        if (!c) continue;
        auto* enemy = c->gameObject().GetComponent<EnemiesController>();
        if (enemy && !enemy->isDeath && enemy->checkPercentHp() < 1.f) target = &c->gameObject();
    }
}

void EnemiesController::checkHealing() {
    GameObject* patient = target.get();
    if (!patient) {
        target.reset();
        return;
    }
    auto* enemy = patient->GetComponent<EnemiesController>();
    bool inCircle = false;
    for (const auto& c : hit3)
        if (c && &c->gameObject() == patient) inCircle = true;
    if (!enemy || enemy->checkPercentHp() >= 1.f || !inCircle) target.reset();
}

void EnemiesController::checkTarget() {
    if (!target) target.reset();
}

// ---- helpers of the kinds' attacks ------------------------------------------------------------------

Fighter* EnemiesController::HeroOf(const platform::Ref<platform::Collider2D>& found) const {
    platform::Collider2D* c = found.get();
    return c ? c->gameObject().GetComponent<Fighter>() : nullptr;
}

GameObject* EnemiesController::Shoot(Vector2 from, Vector2 v, float force, bool carriesDamage) {
    GameObject* shot = EnemyTemplates::Instance(effAttack, platform::Vector3{from.x, from.y, 0.f},
                                                platform::Mathf::Atan2Deg(v.y, v.x));
    if (!shot) return nullptr;
    // Normalising makes the push independent of the length of v: (3, 4) with force 10 gives (6,
    // 8).
    if (auto* body = shot->GetComponent<platform::Rigidbody2D>()) body->AddForce(v.normalized() * force);
    if (carriesDamage)
        if (auto* bullet = shot->GetComponent<BulletEnemiesController>()) bullet->damageBl = damage;
    return shot;
}

void EnemiesController::ShowStrike(float degrees) {
    GameObject* strike = EnemyTemplates::Instance(effAttack, &transform());
    if (!strike) return;
    strike->transform().SetLocalPosition({});
    strike->transform().SetLocalRotation(degrees);
}
