/*
 * Shows the reward calendar and pays out its boxes, with GameManager::BonusDailyRewards as the one
 * record of which days are open. Start slides the board in and paints labels and boxes from that
 * record. A tap runs OnclickCollect, which grants the reward, marks the day collected and
 * repaints, so the picture follows the record. Closing slides the board out and destroys the
 * window's object when the tween ends.
 */
#include "menus/DailyRewards.h"

#include "core/GameManager.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPulse.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace {

constexpr int kToCome = 0;
constexpr int kReady = 1;
constexpr int kCollected = 2;

}  // namespace

void DailyRewards::Start() {
    if (board) {
        // The board jumps to x = -1500 first, so the tween has a way to travel to 0.
        board->anchoredPosition.x = kOutX;
        platform::UiTween::AnchorX(board.get(), 0.f, kSlideIn).Ease(platform::Ease::OutSine);
    }
    SetBoxBonus();
    SetTextDay();
}

void DailyRewards::SetTextDay() {
    for (int i = 0; i < static_cast<int>(textDay.size()); ++i)
        if (textDay[i]) textDay[i]->SetText(platform::Localization::Get("UIText/Main_UI_Day") + " " + std::to_string(i + 1));
}

void DailyRewards::SetBoxBonus() {
    for (int i = 0; i < kDays && i < static_cast<int>(boxBonus.size()); ++i) {
        const int v = GameManager::BonusDailyRewards[static_cast<size_t>(i)];
        const bool big = i == kBigBox;
        if (i < static_cast<int>(Ticked.size()) && Ticked[i]) Ticked[i]->SetActive(v == kCollected);
        platform::Image* box = boxBonus[i].get();
        if (!box) continue;
        // Big boxes start at index 2, and a day that has arrived adds 1: a ready big box gives 2 +
        // 1 = 3, a collected small one 0 + 1 = 1. Ready and collected share a picture; the grey
        // tells them apart.
        box->sprite = spriteBoxBonus[(big ? 2 : 0) + (v == kToCome ? 0 : 1)];
        box->grey = v == kCollected;
        // The collect button is looked up on the box's parent, so a box moved elsewhere in the
        // tree would no longer switch its button.
        if (auto* button = box->transform().parent() ? box->transform().parent()->gameObject().GetComponent<platform::Button>()
                                                     : nullptr)
            button->interactable = v == kReady;
        // A ready box breathes, to invite the tap.
        if (auto* pulse = box->gameObject().GetComponent<platform::UiPulse>()) pulse->SetEnabled(v == kReady);
        // The native size comes from the sprite, so this has to follow the choice of sprite above.
        box->SetNativeSize();
    }
}

// Collected days count too: values 2, 1, 0, 0, 0, 0, 0 give 2.
int DailyRewards::checkNumberBox() const {
    return static_cast<int>(std::count_if(GameManager::BonusDailyRewards.begin(), GameManager::BonusDailyRewards.end(),
                                          [](int v) { return v != kToCome; }));
}

void DailyRewards::OnclickCollect(int idCollect) {
    menu_ui::ButtonSound();
    if (idCollect < 0 || idCollect >= kDays) return;
    int& value = GameManager::BonusDailyRewards[static_cast<size_t>(idCollect)];
    // Stops a second tap on a collected box as well as a tap on a day to come, so one ready day
    // pays once.
    if (value != kReady) return;
    Grant(idCollect);
    value = kCollected;
    SetBoxBonus();
}

// Does not look at the day's state; the caller must have checked that it is ready. A missing box
// picture or menu costs the player the coin flight, not the reward.
void DailyRewards::Grant(int idCollect) {
    const Reward& reward = kRewards[static_cast<size_t>(idCollect)];
    GameManager::totalCoin += reward.coins;
    GameManager::totalGem += reward.gems;
    platform::RectTransform* from =
        idCollect < static_cast<int>(boxBonus.size()) && boxBonus[idCollect] ? boxBonus[idCollect]->rectTransform() : nullptr;
    if (main && from) {
        if (reward.coins > 0) main->MakeCoinFly(*from, MainController::kRewardCoin);
        if (reward.gems > 0) main->MakeCoinFly(*from, MainController::kRewardGem);
    }
    // The chain grows in the same branch as the unlock, so a hero already owned does not add
    // another place.
    if (reward.hero && GameManager::unlockHero[kHeroReward] == 0) {
        // Unlocked for good and one more place in the chain; the current run keeps its heroes.
        GameManager::unlockHero[kHeroReward] = 1;
        GameManager::maxHeroBattle += 1;
        if (main && main->pointHigh)
            GameManager::ShowNotification(
                platform::Localization::Format("UIText/DailyNewHero",
                                               platform::Localization::Get("Heroes/Name_Hero_" + std::to_string(kHeroReward))),
                &main->pointHigh->transform());
    }
}

void DailyRewards::OnclickClose() {
    menu_ui::ButtonSound();
    auto done = [this] { platform::Destroy(&gameObject()); };
    // With no board there is no tween whose end could destroy the window, so it goes at once.
    if (!board) return done();
    platform::UiTween::AnchorX(board.get(), kOutX, kSlideOut).Ease(platform::Ease::Linear).OnComplete(done);
}
