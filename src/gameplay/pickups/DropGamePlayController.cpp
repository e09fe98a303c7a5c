#include "gameplay/pickups/DropGamePlayController.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/MathUtils.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/pickups/FoodDrop.h"
#include "gameplay/pickups/HeroesTrigger.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <fmt/format.h>

#include <algorithm>

using platform::GameObject;
using platform::Vector3;

void DropGamePlayController::Awake() {
    _UIGamPlay = GetComponent<UIGamePlay>();
    swipeHeroes = GetComponent<SwipeHeroes>();
    crrStage = GameManager::stage;
}

void DropGamePlayController::OnEnable() {
    EventManager::RegisterListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath);
    EventManager::RegisterListener(Events::HeroesKiller, this, &DropGamePlayController::HeroesDeath);
    EventManager::RegisterListener(Events::HeroFood, this, &DropGamePlayController::HeroFood);
    EventManager::RegisterListener(Events::EatHeroFood, this, &DropGamePlayController::EatHeroFood);
}

void DropGamePlayController::OnDisable() {
    EventManager::RemoveListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath);
    EventManager::RemoveListener(Events::HeroesKiller, this, &DropGamePlayController::HeroesDeath);
    EventManager::RemoveListener(Events::HeroFood, this, &DropGamePlayController::HeroFood);
    EventManager::RemoveListener(Events::EatHeroFood, this, &DropGamePlayController::EatHeroFood);
}

void DropGamePlayController::Start() {
    heroInfoLeader = GameManager::idHeroLeader;
    AddHeroToListFake();
    SetChanceDrop();
}

void DropGamePlayController::SetChanceDrop() { chanceDropTrust = chanceDrop; }

void DropGamePlayController::AddHeroToListFake() {
    listHeroBattleFake.clear();
    for (int i = 0; i < GameManager::kHeroKinds; ++i)
        if (GameManager::unlockHero[static_cast<size_t>(i)] > 0) listHeroBattleFake.push_back(i);
    auto drop = [&](int id) { std::erase(listHeroBattleFake, id); };
    drop(GameManager::idHeroLeader);
    for (int id : GameManager::listHeroBattle) drop(id);
}

bool DropGamePlayController::checkMaxHero() const {
    int stageIndex = std::clamp(crrStage, 0, static_cast<int>(maxHero.size()) - 1);
    return static_cast<int>(GameManager::listHeroBattle.size()) >= maxHero[static_cast<size_t>(stageIndex)];
}

// ---- an enemy died ----------------------------------------------------------------------------------

std::array<float, DropGamePlayController::kDropKinds> DropGamePlayController::ChancesNow() const {
    std::array<float, kDropKinds> chances = chanceDropTrust;
    const int runHeroes = static_cast<int>(GameManager::listHeroBattle.size());
    // No candidate left (every unlocked hero is in the run) counts as a full chain: a draw of hero
    // food would have no hero to bring.
    const bool noRoom = runHeroes >= GameManager::maxHeroBattle - 1 || isHaveHero || checkMaxHero() ||
                        listHeroBattleFake.empty() || runHeroes >= static_cast<int>(chanceDropHero.size());
    chances[kIndexHeroFood] = noRoom ? 0.f : chanceDropHero[static_cast<size_t>(runHeroes)];
    if (GameManager::unlockCoinBig == 0) chances[kIndexCoin10] = 0.f;
    return chances;
}

void DropGamePlayController::UpdateChances() {
    std::array<float, kDropKinds> now = ChancesNow();
    chanceDropTrust[kIndexHeroFood] = now[kIndexHeroFood];
    chanceDropTrust[kIndexCoin10] = now[kIndexCoin10];
}

void DropGamePlayController::OnDeath(const EventParam& param) {
    Vector3 at = param.data.position().value_or(Vector3{});
    UpdateChances();
    EventManager::TriggerEvent(Events::MissionSystem, kMissionKill, 1);
    if (_UIGamPlay) _UIGamPlay->SetCountEnemiesDeath();
    CalculatedExp();
    DropByIndex(MathUtils::RandomCollectionIndexByChance(chanceDropTrust), at);
    InstanceEffDeath(at);
}

void DropGamePlayController::CalculatedExp() {
    HeroInfo* leader = DataController::GetHeroByID(heroInfoLeader);
    if (!leader || leader->level >= kMaxLevel) return;
    leader->exp += kExpPerKill;
    // The thresholds run out at level 47: above it the leader still gathers experience, no level.
    const auto& table = GameManager::maxExpLevelHero;
    size_t entry = static_cast<size_t>(std::max(leader->level, 1) - 1);
    if (entry < table.size() && table[entry] <= static_cast<float>(leader->exp)) {
        leader->exp = 0;
        leader->level += 1;
    }
}

const std::string& DropGamePlayController::TemplateOf(int index) const {
    const std::string* byIndex[] = {&TreasuresDrop, &FreezeDrop, &AttackDrop, &ShieldDrop, &BombDrop,
                                    &HpDrop,        &MagnetDrop, &CoinDrop,   &Coin5Drop,  &Coin10Drop};
    return *byIndex[std::clamp(index, 0, static_cast<int>(std::size(byIndex)) - 1)];
}

void DropGamePlayController::DropByIndex(int index, Vector3 at) {
    if (index != kIndexHeroFood) {
        InstanceItemDrop(TemplateOf(index), at, false);
        return;
    }
    if (listHeroBattleFake.empty()) return;  // the weight was 0: never drawn
    randomHr = listHeroBattleFake[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(listHeroBattleFake.size())))];
    isHaveHero = true;
    InstanceItemDrop(HeroFoodDrop, at, true);
}

GameObject* DropGamePlayController::InstanceItemDrop(const std::string& path, Vector3 at, bool isHero) {
    GameObject* item = platform::Resources::Instantiate(path, at);
    if (!item) return nullptr;
    if (auto* drop = item->GetComponent<FoodDrop>()) {
        if (swipeHeroes)
            if (MovePart* leader = swipeHeroes->Leader()) drop->transLeader = &leader->gameObject();
        if (isHero) drop->SetSkeletonHero(randomHr);
    } else {
        platform::Log::ErrorOnce("DropGamePlayController.noFoodDrop." + path,
                                 fmt::format("the drop template '{}' has no FoodDrop (register it in "
                                             "pickups/templates.cpp)",
                                             path));
    }
    return item;
}

void DropGamePlayController::InstanceEffDeath(Vector3 at) { platform::Resources::Instantiate(EffDeath, at); }

// ---- heroes -----------------------------------------------------------------------------------------

// The first-play tutorial is a stage like the others, but nothing in it counts for the run: the
// run's heroes stay as they were whoever dies or joins there.
bool DropGamePlayController::RunCounts() { return GameManager::tutorial != GameManager::kTutorialNotPlayed; }

// Every loss of a hero shows: a death in a fight or at a wall, and a hero cut off by the leader's
// bite alike (the puff and the death sound, once a frame however many go at once).
void DropGamePlayController::HeroesDeath(const EventParam& param) {
    if (auto at = param.data2.position()) InstanceEffDeath(*at);
    HeroesTrigger::SoundDeath();
    int id = param.data.asInt().value_or(-1);
    if (id < 0 || id == GameManager::idHeroLeader || !RunCounts()) return;
    auto& run = GameManager::listHeroBattle;
    if (auto it = std::find(run.begin(), run.end(), id); it != run.end()) run.erase(it);
    AddHeroToListFake();
}

void DropGamePlayController::HeroFood(const EventParam&) { isHaveHero = false; }

void DropGamePlayController::EatHeroFood(const EventParam& param) {
    isHaveHero = false;
    // A full chain eats the food without taking the hero (SpawnHeroTail refuses): the run does not
    // count a hero the chain does not have.
    auto& run = GameManager::listHeroBattle;
    if (auto id = param.data.asInt(); id && RunCounts() && static_cast<int>(run.size()) < GameManager::maxHeroBattle - 1)
        run.push_back(*id);
    AddHeroToListFake();
}
