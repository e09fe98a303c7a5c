/*
 * Turns the running stage into JSON text for the state dump. The section is registered during
 * static initialisation, and its callback reads the HUD, the chain and the global game state each
 * time it is asked. A live HUD wins; without one the text kept earlier is returned, or "null" if
 * there is none.
 */
#include "gameplay/hud/StageState.h"

#include "core/GameManager.h"
#include "core/StateDump.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Json.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

const bool registered = RegisterStateSection("Stage", [] { return StageState::Json(); });

constexpr const char* kBoostNames[] = {"health", "shield", "speed", "attackSpeed"};
// The order here is the order of "heldBy" in the dump, and a pause reason left out of this list
// would not be reported.
constexpr platform::PauseReason kReasons[] = {
    platform::PauseReason::PauseScreen, platform::PauseReason::HelpPanel,  platform::PauseReason::ResultScreen,
    platform::PauseReason::TutorialPanel, platform::PauseReason::FocusLoss, platform::PauseReason::Advert,
    platform::PauseReason::SocialScreen, platform::PauseReason::Ready};

// Parts without a hero are skipped, so an entry's index can differ from the part's index in the
// chain. A missing chain gives an empty array.
OrderedJson Chain(const SwipeHeroes* swipe) {
    OrderedJson chain = OrderedJson::array();
    if (!swipe) return chain;
    for (const auto& part : swipe->listPart) {
        HeroesController* hero = SwipeHeroes::HeroOf(part.get());
        if (!hero) continue;
        platform::Vector2 at = part->position();
        chain.push_back(OrderedJson{{"id", hero->id},
                                    {"position", {at.x, at.y}},
                                    {"health", hero->currentHealth},
                                    {"healthMax", hero->healthMax},
                                    {"shield", hero->isShield ? hero->healthShield : 0.f}});
    }
    return chain;
}

// A local static is built on first use, so it does not depend on the initialisation order of other
// files.
std::string& Kept() {
    static std::string kept;
    return kept;
}

}  // namespace

// Has to run while the HUD can still be found; after that Json() only returns what is already
// kept, or "null".
void StageState::KeepAtQuit() { Kept() = Json(); }
void StageState::Forget() { Kept().clear(); }

std::string StageState::Json() {
    const UIGamePlay* hud =
        platform::Engine::HasCurrent() ? platform::Engine::Current().FindObjectOfType<UIGamePlay>() : nullptr;
    if (!hud) return Kept().empty() ? "null" : Kept();
    OrderedJson s = OrderedJson::object();
    s["stage"] = hud->crrStage;
    s["map"] = std::string(GameManager::MapNameOfStage(hud->crrStage));
    s["lap"] = GameManager::LapOfStage(hud->crrStage);
    s["countEnemiesDeath"] = hud->countEnemiesDeath;
    s["maxEnemies"] = hud->maxEnemies;
    s["chain"] = Chain(hud->swipeHeroes.get());
    s["speed"] = GameManager::speed;
    s["curSpeedHero"] = hud->curSpeedHero;
    s["timeScale"] = platform::Time::timeScale;
    OrderedJson held = OrderedJson::array();
    for (platform::PauseReason r : kReasons)
        if (platform::Pause::IsHeld(r)) held.push_back(std::string(platform::PauseReasonName(r)));
    s["heldBy"] = std::move(held);
    s["won"] = GameManager::isWin;
    s["winScreenOpened"] = hud->isWin;
    s["lost"] = hud->isLose;
    const platform::GameObject* screen = hud->openScreen();
    s["screen"] = screen ? OrderedJson(screen->name) : OrderedJson(nullptr);
    // Slot i of the buffs pairs with name i, so both must keep the same order. Slots {0, 1, 0, 2}
    // give "shield" and "attackSpeed"; the value itself is not written.
    OrderedJson boosts = OrderedJson::array();
    for (size_t i = 0; i < std::size(kBoostNames); ++i)
        if (GameManager::idBuffGamePlay[i] != 0) boosts.push_back(kBoostNames[i]);
    s["boosts"] = std::move(boosts);
    return s.dump();
}
