/*
 * Turns trigger contacts of a chain hero into game results: deaths, cuts of the chain, coins, new
 * heroes and power-ups. Contact picks the rule by the other object's tag and passes coins and
 * power-ups to helpers, which update GameManager and the hero or send events, then remove the
 * item. The remembered twinkle belongs to one hero's trigger, while the frame guard of the death
 * sound is shared by all of them.
 */
#include "gameplay/pickups/HeroesTrigger.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/common/Fighter.h"
#include "gameplay/common/FlashEffect.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/pickups/FoodDrop.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "services/AudioController.h"

#include <string_view>

namespace {

// Null while no audio controller exists; callers then skip the sound and carry on with the rule.
AudioController* Audio() { return AudioController::HasInstance() ? AudioController::Instance() : nullptr; }

constexpr platform::Vector3 kEffCoinOffset{0.f, 0.3f, 0.f};

struct PowerUp {
    std::string_view tag;
    int mission;
    const EventName* event;
};

// Mission ids of the pickups: 17 freeze, 16 shield, 11 treasure, 15 bomb, 13 attack speed,
// 12 health, 14 magnet.
const PowerUp kPowerUps[] = {
    {HeroesTrigger::FREEZE_DROP, 17, &Events::FreezeAllEnemies},
    {HeroesTrigger::SHIELD_DROP, 16, &Events::BuffShield},
    {HeroesTrigger::TREASURES_DROP, 11, &Events::TreasuresDrop},
    {HeroesTrigger::ATTACK_DROP, 13, &Events::BuffAtkSpeed},
    {HeroesTrigger::HP_DROP, 12, &Events::BuffHp},
    {HeroesTrigger::MAGNET_DROP, 14, &Events::Magnet},
};
// Kept apart from kPowerUps because the bomb's event carries the leader's object, while the
// table's events are sent without a parameter.
constexpr int kMissionBomb = 15;

struct CoinKind {
    std::string_view tag;
    int coins;
    int heal;
};
const CoinKind kCoins[] = {
    {HeroesTrigger::COIN_DROP, 1, 2},
    {HeroesTrigger::COIN_DROP5, 5, 12},
    {HeroesTrigger::COIN_DROP10, 10, 18},
};

}  // namespace

void HeroesTrigger::Awake() { heroesCon = GetComponent<HeroesController>(); }

void HeroesTrigger::OnTriggerEnter2D(platform::Collider2D& other) { Contact(other.gameObject()); }

void HeroesTrigger::Contact(platform::GameObject& other) {
    HeroesController* self = heroesCon.get();
    if (!self) return;
    if (other.CompareTag(WALL)) {
        if (!self->isHead) return;
        HeroesTrigger::SoundDeath();
        self->Death(true);
        return;
    }
    if (other.CompareTag(ENEMY)) {
        Fighter* enemy = other.GetComponent<Fighter>();
        if (!enemy || !enemy->IsAlive() || !enemy->KillsOnContact()) return;
        HeroesTrigger::SoundDeath();
        enemy->Die();
        self->Death(false);
        return;
    }
    if (other.CompareTag(HERO)) {
        if (!self->isHead || GameManager::isWin) return;
        auto* touched = other.GetComponent<HeroesController>();
        auto* part = other.GetComponent<MovePart>();
        if (!touched || !part || touched->posList == 1) return;
        HeroesTrigger::SoundDeath();
        self->CutTail(part);
        return;
    }
    // Everything below is collected by the leader alone.
    if (!self->isHead || self->isDeath) return;
    for (const CoinKind& coin : kCoins)
        if (other.CompareTag(coin.tag)) {
            PickCoin(other, coin.coins, coin.heal);
            return;
        }
    if (other.CompareTag(HERO_FOOD)) {
        auto* food = other.GetComponent<FoodDrop>();
        // Without a FoodDrop there is no hero id to give, so the object is left lying and no event
        // is sent.
        if (!food) return;
        if (auto* audio = Audio()) audio->SoundGetHeroes();
        const int id = food->idHeroDrop;
        EventManager::TriggerEvent(Events::EatHeroFood, id);
        if (SwipeHeroes* chain = self->swipeHero.get()) chain->SpawnHeroTail(id);
        // Destroyed directly rather than through FoodDrop::DestroyObject, which would send the
        // event meant for hero food nobody ate.
        platform::Destroy(&other);
        return;
    }
    for (const PowerUp& power : kPowerUps)
        if (other.CompareTag(power.tag)) {
            SendEventMission(power.mission);
            EventManager::TriggerEvent(*power.event);
            PickPowerUp(other);
            return;
        }
    if (other.CompareTag(BOMB_DROP)) {
        SendEventMission(kMissionBomb);
        EventManager::TriggerEvent(Events::BombExplode, &self->gameObject());
        PickPowerUp(other);
    }
}

// Relies on Contact having checked heroesCon. A "Coin5" piece, for example, adds 5 to coinStage
// and passes 12 to SetBarHp.
void HeroesTrigger::PickCoin(platform::GameObject& coin, int coins, int heal) {
    if (auto* audio = Audio()) audio->SoundGetGem();
    GameManager::coinStage += coins;
    heroesCon->SetBarHp(heal, false);
    InstanceEffCoin();
    platform::Destroy(&coin);
    // Has to follow the Destroy above: the last coin would otherwise still be found by the overlap
    // test and hold back the "Win" event.
    if (GameManager::isWin) CheckWin();
}

// A FoodDrop switches off its own collider and removes itself after its animation; an item without
// one is destroyed at once.
void HeroesTrigger::PickPowerUp(platform::GameObject& item) {
    if (auto* drop = item.GetComponent<FoodDrop>())
        drop->AfterTrigger();
    else
        platform::Destroy(&item);
}

// Restarts the remembered twinkle if it still exists and has a FlashEffect. Otherwise a new one is
// created as a child of this hero, so it follows the hero's moves, and replaces the remembered
// one.
void HeroesTrigger::InstanceEffCoin() {
    if (effCoinShown_)
        if (auto* flash = effCoinShown_->GetComponent<FlashEffect>()) {
            flash->Restart();
            return;
        }
    effCoinShown_ = platform::Resources::Instantiate(effCoin, &transform());
    if (effCoinShown_) effCoinShown_->transform().SetLocalPosition(kEffCoinOffset);
}

// A destroyed coin is out of play at once, so the coin just picked up is not counted.
void HeroesTrigger::CheckWin() {
    // Looked up once, on the first call. The mask names a layer, not a tag, and the templates put
    // all three coin kinds on it, so five- and ten-coin pieces also delay the win.
    static const int coinMask = platform::LayerMask::GetMask({"Coin"});
    if (!platform::Physics2D::OverlapCircle({0.f, 0.f}, kWinCheckRadius, coinMask))
        EventManager::TriggerEvent(Events::Win);
}

void HeroesTrigger::SoundDeath() {
    // Starts at the largest 64-bit value, so a death in frame 0 is not mistaken for a repeat.
    static uint64_t lastFrame = ~uint64_t{0};
    if (lastFrame == platform::Time::frameCount) return;
    lastFrame = platform::Time::frameCount;
    if (auto* audio = Audio()) audio->SoundDeath();
}

void HeroesTrigger::SendEventMission(int idMission) {
    if (auto* audio = Audio()) audio->SoundGetReward();
    EventManager::TriggerEvent(Events::MissionSystem, idMission, 1);
}
