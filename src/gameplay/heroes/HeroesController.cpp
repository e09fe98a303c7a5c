/*
 * Runs the life of one hero: SetData fills the stats, then each frame the search stores its
 * targets and, once the attack timer is full, calls the kind's Attack, which reads those stored
 * targets. Hits, heals and buffs change live stat values, while separate base values let the timed
 * ends restore them. Health reaching zero, walls and enemy contact all lead to Death, which a won
 * stage or a shield can turn aside.
 */
#include "gameplay/heroes/HeroesController.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/common/BarHpController.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>

using platform::Vector2;

namespace {

constexpr platform::Vector3 kEffectHpOffset{0.f, 0.1f, 0.f};

int EnemyMask() {
    // Built on the first call and kept, so the layer name is resolved once for all heroes.
    static const int mask = platform::LayerMask::GetMask({"Enemy"});
    return mask;
}

}  // namespace

void HeroesController::Awake() {
    trans = &gameObject();
    // On a leader this stays empty.
    if (!isHead) MovePart = GetComponent<::MovePart>();
    barHp = gameObject().GetComponentInChildren<BarHpController>(true);
}

void HeroesController::SetData(float _healthMax, float _damage, float _armor, float _timeAtk, float _radius,
                               float _distance, float _damageSkill, float percentSpeedBullet, int _quality) {
    // Each pair holds a base and a live value, but not the same way round: buffs change timeAtk,
    // damage and crrArmor, and their ends restore them from crrTimeAtk, crrDamage and armor.
    timeAtk = crrTimeAtk = _timeAtk;
    damageSkill = _damageSkill;
    armor = crrArmor = _armor;
    damage = crrDamage = std::trunc(_damage);
    quality = _quality;
    radius = _radius;
    distance = _distance;
    // Builds on the present value, so a second call compounds: 10 with 20 percent gives 12, then
    // 14.4.
    bulletSpeed = bulletSpeed + bulletSpeed * percentSpeedBullet / 100.f;
    healthMax = currentHealth = _healthMax;
    if (barHp) barHp->SetHpMax(healthMax);
}

// ---- per frame ----------------------------------------------------------------------------------

void HeroesController::Update() {
    // Once CountDown returns false, or there is no bar, the ticking stops until the next hit on
    // health.
    if (barCounting_) barCounting_ = barHp && barHp->CountDown(platform::Time::deltaTime);
    SearchAndAttack(platform::Time::deltaTime);
}

void HeroesController::SearchAndAttack(float deltaTime) {
    // The timer keeps growing while no enemy is in reach, so a hero that has waited strikes on the
    // first frame it finds one.
    crrTime += deltaTime;
    if (crrTime < timeAtk && !searchEveryFrame_) {
        // No attack can come this frame and nothing else reads what a search finds: the search is
        // left out, but the physics world is brought up to date where the search would have done
        // it, so that Box2D (and the order in which it reports contacts) stays as it was.
        platform::Physics2D::SyncTransforms();
        return;
    }
    Vector2 origin = Vector2(transform().position()) + Vector2{0.f, kSearchLift};
    if (isAtkFront) {
        platform::RaycastHit2D cast = platform::Physics2D::CircleCast(origin, radius, dir, distance, EnemyMask());
        // Stored before Attack runs, because FrontTarget reads it; a miss clears the old target.
        hit2 = cast.collider;
        if (cast && crrTime >= timeAtk) {
            Attack();
            crrTime = 0.f;
        }
        return;
    }
    platform::Physics2D::OverlapCircleAll(origin, radius, found_, EnemyMask());
    // Rebuilt from the raw scratch pointers as references, which later readers test before use.
    hit.clear();
    for (platform::Collider2D* c : found_) hit.emplace_back(c);
    if (hit.empty() || crrTime < timeAtk) return;
    if (noAtkAfter) {
        // Emptied only when an attack is due, so Slash splits its damage among this attack's
        // enemies alone.
        listEnemies.clear();
        for (const auto& c : hit)
            if (c && IsAhead(c->gameObject())) listEnemies.emplace_back(&c->gameObject());
        // Only enemies behind: no attack, and the timer keeps running so the next frame may strike.
        if (listEnemies.empty()) return;
    }
    Attack();
    crrTime = 0.f;
}

bool HeroesController::IsAhead(const platform::GameObject& enemy) const {
    Vector2 me = transform().position();
    Vector2 other = enemy.transform().position();
    // The facing must equal one of the four unit directions exactly; with any other, no enemy
    // counts as ahead. An enemy level with the hero does count.
    if (dir == Vector2::right()) return me.x <= other.x;
    if (dir == Vector2::left()) return me.x >= other.x;
    if (dir == Vector2::up()) return me.y <= other.y;
    if (dir == Vector2::down()) return me.y >= other.y;
    return false;
}

void HeroesController::ShowSkill() {
    if (!isDeath) Skill();
}

// ---- damage and healing -------------------------------------------------------------------------

void HeroesController::get_hitEnemy(float _damage) {
    // Damage 10.9 against armour 2.5 leaves 5.9, which becomes 5.
    float v = std::trunc(_damage - 2.f * crrArmor);
    if (isShield) {
        healthShield -= v;
        if (healthShield <= 0.f) BreakShield();
    } else {
        currentHealth -= v;
        if (barHp) {
            barHp->SetClipHp(currentHealth);
            barHp->ShowBar();
            barCounting_ = true;
        }
    }
    // Death does not check isDeath itself, so this guard keeps later hits from running it again.
    if (currentHealth <= 0.f && !isDeath) Death(false);
}

void HeroesController::Buff(int _hpBuff, bool isEff) { SetBarHp(_hpBuff, isEff); }

void HeroesController::SetBarHp(int _hpBuff, bool isEff) {
    if (isEff) InstanceEffHp();
    currentHealth = std::min(healthMax, currentHealth + static_cast<float>(_hpBuff));
    if (barHp) barHp->SetClipHp(currentHealth);
}

void HeroesController::InstanceEffHp() {
    if (platform::GameObject* effect = platform::Resources::Instantiate(kEffectHp, &transform()))
        effect->transform().SetLocalPosition(kEffectHpOffset);
}

void HeroesController::BuffShield(float _hpShield) {
    healthShield = _hpShield;
    isShield = true;
    // The old bubble goes first, so a renewed shield never shows two.
    if (_shield) platform::Destroy(_shield.get());
    _shield = platform::Resources::Instantiate(kEffectShield, &transform());
    if (_shield) _shield->transform().SetLocalPosition({});
}

void HeroesController::BreakShield() {
    isShield = false;
    if (_shield) platform::Destroy(_shield.get());
    _shield.reset();
}

// ---- timed buffs ----------------------------------------------------------------------------------

void HeroesController::BuffAtkSpeed(float _time) {
    // Halved from the base value, so a renewal does not halve it twice: 1.2 seconds becomes 0.6
    // and stays there.
    timeAtk = crrTimeAtk * 0.5f;
    // Without this, the end of the earlier buff would cut the renewed one short.
    CancelInvoke(kEndBuffAtkSpeed);
    Invoke(kEndBuffAtkSpeed, _time, [this] { EndBuffAtkSpeed(); });
}

void HeroesController::EndBuffAtkSpeed() { timeAtk = crrTimeAtk; }

// Earlier ends are deliberately left scheduled: a buff renewed within 8 seconds still ends 8 seconds
// after the first one.
void HeroesController::BuffArmor(float _armorBuff) {
    crrArmor = armor + _armorBuff;
    Invoke(kEndArmor, kBuffSeconds, [this] { EndArmor(); });
}

void HeroesController::EndArmor() { crrArmor = armor; }

void HeroesController::BuffAttackPecent(float percent) {
    // Works from the base damage, so buffs replace each other instead of stacking. Base 45 with 25
    // percent adds 11.25 truncated to 11, giving 56.
    damage = crrDamage + std::trunc(crrDamage * percent / 100.f);
    Invoke(kEndDamage, kBuffSeconds, [this] { EndDamage(); });
}

void HeroesController::EndDamage() { damage = crrDamage; }

// ---- death ----------------------------------------------------------------------------------------

void HeroesController::Death(bool isWall) {
    // Checked before the shield, so after a win the shield is not spent.
    if (GameManager::isWin) {
        if (swipeHero) swipeHero->ChangeDirection();
        return;
    }
    if (isShield) {
        if (isWall && swipeHero) swipeHero->ChangeDirection();
        BreakShield();
        return;
    }
    // Set before the event and the blast, so that whatever they trigger already sees this hero as
    // dead.
    isDeath = true;
    SendEventDeath();
    ExplodeWhenDeath();
    if (isHead) {
        if (swipeHero) swipeHero->Lose();
        gameObject().SetActive(false);
        return;
    }
    // Leaves the chain before the object is destroyed, while its MovePart can still be passed on.
    if (swipeHero && MovePart) swipeHero->RemoveList(MovePart.get());
    platform::Destroy(&gameObject());
}

void HeroesController::CutTail(::MovePart* _movePart) {
    if (swipeHero) swipeHero->RemoveListTail(_movePart);
}

void HeroesController::SendEventDeath() { EventManager::TriggerEvent(Events::HeroesKiller, id, &gameObject()); }
