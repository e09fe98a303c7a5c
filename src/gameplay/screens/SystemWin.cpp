#include "gameplay/screens/SystemWin.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "core/HeroInfo.h"
#include "core/SaveGameController.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "services/AdsController.h"
#include "services/App.h"
#include "services/AudioController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

AudioController* Audio() { return AudioController::HasInstance() ? AudioController::Instance() : nullptr; }

}  // namespace

void SystemWin::Start() {
    if (settledScreen_ && settledScreen_.get() != this) {
        platform::Log::Warning("a second win screen opened in the same stage; the first has settled the win already");
        platform::Destroy(&gameObject());
        return;
    }
    settledScreen_ = this;
    settled_ = true;

    EventManager::TriggerEvent(Events::MissionSystem, kMissionWinStage, 1);
    EventManager::TriggerEvent(Events::MissionSystem, kMissionPlayStage, 1);
    if (auto* audio = Audio()) audio->SoundWin();
    crrStage = GameManager::stage;
    SetStars();
    SetButton();
    SetExp();
    if (crrStage <= kLastUnlockingStage) CheckNewHero(crrStage + kUnlockOffset);
    if (Light)
        platform::Tween::RotateZ(Light.get(), 359.f, kLightTurn)
            .Ease(platform::Ease::Linear)
            .Loops(-1, platform::LoopType::Restart)
            .SetUnscaled();
    if (App::Ad) App::Ad->AfterWin();
    // The win is in the run now; the loading scene would save it too, but not if the game ends here.
    SaveGameController::SaveGame();
}

void SystemWin::SetStars() {
    const auto row = static_cast<size_t>(std::clamp(crrStage, 0, GameManager::kLastStage));
    GameManager::killStage += GameManager::DataSpawn[row][0];
    if (textCountEnemies) textCountEnemies->SetText(fmt::format("{}", GameManager::killStage));
    if (textBonusCoin) textBonusCoin->SetText(fmt::format("x{}", GameManager::coinStage));
    for (size_t i = 0; i < StarsAll.size(); ++i)
        if (StarsAll[i]) StarsAll[i]->SetActive(static_cast<int>(i) < stars);
    StartRoutine(RunStarWin());
    if (crrStage <= GameManager::kLastStage - 1) {
        if (GameManager::stage <= GameManager::kLastStage - 1) GameManager::stage += 1;
        GameManager::key_stage = std::max(GameManager::key_stage, GameManager::stage);
    }
}

void SystemWin::SetButton() {
    if (crrStage <= kLastStageWithNext) return;
    if (btnNext) btnNext->SetActive(false);
    // The way back alone sits where the pair was centred.
    if (btnBack)
        if (auto* rect = btnBack->GetComponent<platform::RectTransform>()) rect->anchoredPosition.x = 0.f;
}

void SystemWin::SetExp() {
    expBonus = kExpPerStage * crrStage + kExpPerStage;
    for (int id : GameManager::listHeroBattle) {
        HeroInfo* hero = DataController::GetHeroByID(id);
        if (!hero) continue;
        if (hero->level < kExpLevelCap) hero->exp += expBonus;
        checkLevel(*hero);
    }
    if (textBonusExp) textBonusExp->SetText(fmt::format("x{}", expBonus));
}

void SystemWin::checkLevel(HeroInfo& hero) {
    // Beyond the table's last level the threshold stays its last one (GameManager::ExpToLeaveLevel).
    for (float need = GameManager::ExpToLeaveLevel(hero.level); need <= static_cast<float>(hero.exp);
         need = GameManager::ExpToLeaveLevel(hero.level)) {
        hero.exp -= static_cast<int>(need);
        hero.level += 1;
    }
}

void SystemWin::CheckNewHero(int idHr) {
    if (idHr < 0 || idHr >= GameManager::kHeroSlots) return;
    if (GameManager::unlockHero[static_cast<size_t>(idHr)] != 0) return;
    GameManager::unlockHero[static_cast<size_t>(idHr)] = 1;
    GameManager::maxHeroBattle += 1;
    GameManager::listHeroBattle.push_back(idHr);
    SetSkeleton(idHr);
}

void SystemWin::SetSkeleton(int idHr) {
    if (newHero) newHero->SetActive(true);
    if (textNewHero) textNewHero->SetText(platform::Localization::Get("Heroes/Name_Hero_" + std::to_string(idHr)));
    if (!skeletonNewHero) return;
    skeletonNewHero->gameObject().SetActive(true);
    skeletonNewHero->SetSkeletonData(fmt::format("SkeletonHero/{}", idHr));
    skeletonNewHero->SetSkin("set 0");
    skeletonNewHero->SetAnimation(0, "idle", true);
}

// The stars pop in one after another. The screen's own animations run in real time, so they play
// whether or not the stage behind is halted.
platform::Routine SystemWin::RunStarWin() {
    for (int i = 0; i < stars && i < static_cast<int>(StarsAll.size()); ++i) {
        if (StarsAll[static_cast<size_t>(i)])
            platform::Tween::Scale(StarsAll[static_cast<size_t>(i)].get(), {1.f, 1.f, 1.f}, kStarPop)
                .Ease(platform::Ease::OutBack)
                .SetUnscaled();
        co_await platform::WaitUnscaled(kStarGap);
    }
}

// The buttons take effect once the win is settled: a press in the screen's very first frame, before
// its start, would otherwise leave for the next stage and then settle the win over it.
void SystemWin::OnclickNext() {
    if (leaving_ || !settled_) return;
    GameManager::indexMain = 1;
    GameManager::stage = std::min(crrStage + 1, GameManager::kLastStage);
    BackMain();
}

void SystemWin::OnclickBack() {
    if (leaving_ || !settled_) return;
    BackMain();
}

void SystemWin::BackMain() {
    leaving_ = true;
    GameManager::indexLoading = 0;
    platform::SceneManager::LoadScene("Loading");
}
