/*
 * Ends a lost run, and puts it back if a replay is paid for. Awake notes the stage, InitParam
 * shows the figures, moves the run from GameManager into this object's fields and saves, and Start
 * reports the loss. OnclickReplay copies those fields back and saves again; every exit but the
 * tutorial's replay goes through BackMain, where leaving_ lets only the first press count.
 */
#include "gameplay/screens/SystemLose.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "core/HeroInfo.h"
#include "core/SaveGameController.h"
#include "gameplay/screens/TutorialController.h"
#include "menus/CurrencyManager.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/App.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

void SetNumber(const platform::Ref<platform::Text>& text, int value) {
    if (text) text->SetText(fmt::format("{}", value));
}

}  // namespace

// Zero is a case of its own, since doubling it would make the first replay free.
int SystemLose::ReplayPrice(int replaysBought) { return replaysBought <= 0 ? 1 : 2 * replaysBought; }

void SystemLose::Awake() {
    // Taken here because SetParamWhenLose resets GameManager::stage to 0, and a replay needs the
    // lost stage.
    crrStage = GameManager::stage;
    if (!currency) currency = GetComponent<CurrencyManager>();
}

void SystemLose::InitParam(int countEnemiesDie, platform::Transform* parent, std::vector<int> heroesAtStart) {
    if (ended_) return;  // the run ends once; a second call would bank its coins twice
    ended_ = true;
    countEnemiesDeath = countEnemiesDie;
    pointParent = parent ? &parent->gameObject() : nullptr;
    listHeroStart = std::move(heroesAtStart);
    if (TutorialController::InTutorial()) {
        // No run to end yet: the tutorial stage is played again for nothing, or left as done.
        inTutorial_ = true;
        SetText();
        // Must follow SetText, which works the price out from totalReplay and would overwrite this
        // 0.
        priceReplay = 0;
        if (textGemReplay) textGemReplay->SetText("0");
        return;
    }
    GameManager::killStage += countEnemiesDie;
    // Shown before SetParamWhenLose clears the run's coins and kills; the record texts therefore
    // hold the values from before this run.
    SetText();
    SetParamWhenLose();
    SaveGameController::SaveGame();
}

void SystemLose::SetText() {
    priceReplay = ReplayPrice(GameManager::totalReplay);
    SetNumber(textCoin, GameManager::coinStage);
    SetNumber(textGemReplay, priceReplay);
    SetNumber(textEnemiesDeath, GameManager::killStage);
    SetNumber(textTopEnemiesDeath, GameManager::topKillStage);
    SetNumber(textTopCoin, GameManager::topCoinStage);
    SetTextGem();
}

void SystemLose::SetTextGem() { SetNumber(textGem, GameManager::totalGem); }

void SystemLose::SetParamWhenLose() {
    coinStage = GameManager::coinStage;
    killStage = GameManager::killStage;
    totalReplay = GameManager::totalReplay;
    idBuffGamePlay = GameManager::idBuffGamePlay;
    listHeroBattle = listHeroStart;

    GameManager::idBuffGamePlay.fill(0);
    GameManager::coinStage = 0;
    GameManager::killStage = 0;
    GameManager::listHeroBattle.clear();
    // Adds the copy, as the static was zeroed above.
    GameManager::totalCoin += coinStage;
    GameManager::stage = 0;
    GameManager::totalReplay = 0;

    if (HeroInfo* leader = DataController::GetHeroByID(GameManager::idHeroLeader))
        leader->bestKill = std::max(leader->bestKill, killStage);
    GameManager::topKillStage = std::max(GameManager::topKillStage, killStage);
    GameManager::topCoinStage = std::max(GameManager::topCoinStage, coinStage);
}

void SystemLose::Start() {
    if (inTutorial_) return;
    EventManager::TriggerEvent(Events::MissionSystem, kMissionLoseStage, 1);
    EventManager::TriggerEvent(Events::MissionSystem, kMissionPlayStage, 1);
    if (App::Ad) App::Ad->AfterLoss();
}

void SystemLose::OnclickReplay() {
    if (leaving_ || !ended_) return;
    if (inTutorial_) {
        leaving_ = true;
        GameManager::indexLoading = kTutorialScene;
        platform::SceneManager::LoadScene("Loading");
        return;
    }
    // On refusal leaving_ stays false, so the player can press again or take another button.
    if (!currency || !currency->checkGem(priceReplay)) {
        GameManager::ShowNotification(platform::Localization::Get("Notification/Notifice_DontHaveGem"),
                                      pointParent ? &pointParent->transform() : nullptr);
        return;
    }
    SetTextGem();
    SetParamWhenReplay();
    SaveGameController::SaveGame();  // the gems are paid: the restored run must not be lost with them
    BackMain(kMenuStageWindow);
}

void SystemLose::SetParamWhenReplay() {
    GameManager::stage = crrStage;
    // Takes back what the loss banked, or the coins would count twice: if 342 were added to
    // totalCoin, 342 come off and return to coinStage.
    GameManager::totalCoin -= coinStage;
    GameManager::totalReplay = totalReplay + 1;
    GameManager::coinStage = coinStage;
    // The lost stage's kills are left out because it is played again: 23 made there are dropped
    // from the run's total.
    GameManager::killStage = GameManager::KillsBeforeStage(crrStage);
    GameManager::idBuffGamePlay = idBuffGamePlay;
    // Appending restores the list because SetParamWhenLose emptied it.
    GameManager::listHeroBattle.insert(GameManager::listHeroBattle.end(), listHeroBattle.begin(), listHeroBattle.end());
}

void SystemLose::OnclickBack() { BackMain(GameManager::indexMain); }
void SystemLose::OnclickSupport() { BackMain(kMenuShop); }
void SystemLose::OnclickHero() { BackMain(kMenuHeroes); }

void SystemLose::BackMain(int indexMain) {
    if (leaving_) return;
    leaving_ = true;
    // The tutorial's replay does not pass here, so only leaving counts it as done.
    if (inTutorial_) TutorialController::CountAsDone();
    GameManager::indexMain = indexMain;
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}
