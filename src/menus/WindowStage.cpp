/*
 * Runs the pre-battle window: Start chooses between the leader pick and the stage information by
 * whether the run already has heroes, the refreshers copy GameManager's global state into the
 * widgets, and the button handlers buy things, load the battle or hand control back to the menu.
 * The window itself keeps little: crrStage, and listHeroBattleFake, the pool that random additions
 * are drawn from. InitParam has to come before Start, because the tutorial hand is placed on
 * main's high layer and is left out without it. After a purchase the state is written first and
 * the matching refreshers are called next, since the texts do not follow the globals by
 * themselves.
 */
#include "menus/WindowStage.h"

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "menus/CurrencyManager.h"
#include "menus/HeroAdd.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "menus/ResourcesFly.h"
#include "menus/TutorialUIController.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <fmt/format.h>

void WindowStage::InitParam(MainController* menu) { main = menu; }

void WindowStage::Start() {
    // The pool of random heroes is not filled on this branch; OnclickContinue does it once the
    // leader is settled.
    if (GameManager::listHeroBattle.empty()) {
        if (PickLeader) PickLeader->SetActive(true);
        if (InfoStage) InfoStage->SetActive(false);
        if (GameManager::tutorial == GameManager::kTutorialMenuBattle) {
            // The continue step, also when the window was opened by the tab rather than by the
            // tutorial's hand (a tap while the hero panel slid out): the hand then leads on.
            GameManager::tutorialNoSave = 1;
            ShowTutorial(btnContinue.get(), 0);
        }
    } else {
        if (PickLeader) PickLeader->SetActive(false);
        if (InfoStage) InfoStage->SetActive(true);
        // The order matters: the first call rebuilds the pool from scratch, the second takes out
        // the heroes already in the run. Swapped, the rebuild would put them back and
        // AddRandomHero could draw a duplicate.
        AddHeroListBattleFake();
        SpawnHeroAddStart();
        if (GameManager::tutorial == GameManager::kTutorialMenuBattle) {
            // The leader pick is skipped here, so the walk jumps to sub-step 2. The step decides
            // which action a tap on the hand performs, while id 1 just picks the picture, so the
            // two have to be kept in agreement.
            GameManager::tutorialNoSave = 2;
            ShowTutorial(btnBattle.get(), 1);
        }
    }
    SetTextNameMap();
    SetItemBuff();
    SetTextCurrency();
    SetTextNumberHero();
    SetTextTop();
}

// The hand becomes a child of the menu's high layer, not of this window. When the button, the menu
// or the layer is missing no hand appears, and the window works on without one.
void WindowStage::ShowTutorial(platform::GameObject* btn, int id) {
    if (!btn || !main || !main->pointHigh) return;
    platform::GameObject* hand = platform::Resources::Instantiate("UIMain/TutorialUI", &main->pointHigh->transform());
    if (!hand) return;
    // WindowStage is a method here, not this class: it stores the window, picks the picture and
    // sets isStart, without which the hand ignores taps.
    if (auto* tut = hand->GetComponent<TutorialUIController>()) tut->WindowStage(this, id);
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    auto* handRect = hand->GetComponent<platform::RectTransform>();
    auto* target = btn->GetComponent<platform::RectTransform>();
    auto* layer = main->pointHigh->GetComponent<platform::RectTransform>();
    // Button and hand have different parents, so the button's own anchoredPosition would not fit;
    // its place is worked out relative to the layer.
    if (handRect && target && layer) handRect->anchoredPosition = ResourcesFly::PositionIn(*target, *layer);
}

// Called by the hand right after OnclickContinue, when the battle button's panel is already
// showing and the step is already 2. The old hand then destroys itself, leaving the new one.
void WindowStage::AfterTutorialContinue() { ShowTutorial(btnBattle.get(), 1); }

void WindowStage::Toast(const std::string& term) {
    platform::Transform* parent = main && main->pointHigh ? &main->pointHigh->transform() : nullptr;
    GameManager::ShowNotification(platform::Localization::Get(term), parent);
}

// ---- the refreshers -----------------------------------------------------------------------------------

void WindowStage::SetTextNameMap() {
    // Has to be set before the last call below, which compares crrStage and not the global stage.
    crrStage = GameManager::stage;
    const int n = static_cast<int>(GameManager::nameMap.size());
    // The stage number runs on past the last map and wraps: with 5 maps, stage 7 gives map 2, lap
    // 2. Adding n before the second remainder keeps the index from going negative, as % keeps the
    // sign of its left side. nameMap must not be empty, since n is the divisor.
    const int map = ((GameManager::stage % n) + n) % n;
    const int lap = GameManager::stage / n + 1;
    const std::string name(GameManager::nameMap[map]);
    if (textNameMap)
        textNameMap->SetText(fmt::format("{} {}", platform::Localization::Get("Map/Name_Map_" + name), lap));
    if (ImageMap) ImageMap->sprite = kMapArt + name;
    SetButtonBuyNextStage();
}

void WindowStage::SetButtonBuyNextStage() {
    // With key_stage 4, stage 3 still offers the skip and stage 4 hides it.
    if (buttonBuyNextStage) buttonBuyNextStage->SetActive(crrStage < GameManager::key_stage);
}

void WindowStage::SetItemBuff() {
    for (size_t i = 0; i < buttonBuyBuff.size() && i < GameManager::idBuffGamePlay.size(); ++i) {
        const bool bought = GameManager::idBuffGamePlay[i] != 0;
        if (buttonBuyBuff[i]) buttonBuyBuff[i]->SetActive(!bought);
        if (i < buttonBoughtBuff.size() && buttonBoughtBuff[i]) buttonBoughtBuff[i]->SetActive(bought);
    }
}

void WindowStage::SetTextCurrency() {
    if (textCoin) textCoin->SetText(fmt::format("{}", GameManager::totalCoin));
    if (textGem) textGem->SetText(fmt::format("{}", GameManager::totalGem));
}

void WindowStage::SetTextTop() {
    if (textCoinNow) textCoinNow->SetText(fmt::format("{}", GameManager::coinStage));
    if (textKillerNow) textKillerNow->SetText(fmt::format("{}", GameManager::killStage));
    if (textCoinTop) textCoinTop->SetText(fmt::format("{}", GameManager::topCoinStage));
    if (textKillerTop) textKillerTop->SetText(fmt::format("{}", GameManager::topKillStage));
}

void WindowStage::SetTextNumberHero() {
    // The extra one is the leader, who is kept out of listHeroBattle: 3 listed heroes show as 4.
    if (textNumberHero)
        textNumberHero->SetText(
            fmt::format("{}/{}", GameManager::listHeroBattle.size() + 1, GameManager::maxHeroBattle));
}

// ---- the starting heroes ----------------------------------------------------------------------------

void WindowStage::AddHeroListBattleFake() {
    listHeroBattleFake.clear();
    for (int i = 0; i < static_cast<int>(GameManager::unlockHero.size()); ++i)
        if (GameManager::unlockHero[i] > 0) listHeroBattleFake.push_back(i);
    // The leader already heads the chain. With unlockHero {1, 0, 2, 1} and leader 2 the pool
    // becomes {0, 3}.
    std::erase(listHeroBattleFake, GameManager::idHeroLeader);
}

void WindowStage::SpawnHeroAddStart() {
    for (int id : GameManager::listHeroBattle) {
        InstanceHeroAdd(id);
        std::erase(listHeroBattleFake, id);
    }
}

void WindowStage::InstanceHeroAdd(int idHr) {
    if (!contentHeroAdd || heroAdd.empty()) return;
    platform::GameObject* portrait = platform::Resources::Instantiate(heroAdd, &contentHeroAdd->transform());
    if (!portrait) return;
    portrait->transform().SetLocalScale({1.f, 1.f, 1.f});
    // Counted after the new portrait was added, so the first one gets index 0.
    const int index = contentHeroAdd->transform().childCount() - 1;
    // Centres a full row of kHeroKinds - 1 portraits, one for each hero but the leader. With ten
    // kinds, index 0 lands at -392, index 4 at 0 and index 8 at 392.
    if (auto* r = portrait->GetComponent<platform::RectTransform>())
        r->anchoredPosition = {(index - (GameManager::kHeroKinds - 2) * 0.5f) * kPortraitStep, 0.f};
    if (auto* hero = portrait->GetComponent<HeroAdd>()) hero->SetSkeletonHero(idHr);
}

void WindowStage::AddRandomHero() {
    if (listHeroBattleFake.empty()) return;  // only with a roster that does not match maxHeroBattle
    // The upper bound must be exclusive, as the result indexes the pool directly.
    const int index = platform::Random::Range(0, static_cast<int>(listHeroBattleFake.size()));
    const int candidate = listHeroBattleFake[index];
    InstanceHeroAdd(candidate);
    GameManager::listHeroBattle.push_back(candidate);
    listHeroBattleFake.erase(listHeroBattleFake.begin() + index);
    SetTextNumberHero();
    SetTextCurrency();
}

// ---- the buttons -------------------------------------------------------------------------------------

void WindowStage::OnclickContinue() {
    menu_ui::ButtonSound();
    if (PickLeader) PickLeader->SetActive(false);
    if (InfoStage) InfoStage->SetActive(true);
    // Rebuilt at the press, so the hero left out is the leader set at that moment.
    AddHeroListBattleFake();
}

void WindowStage::OnclickBuyNextStage() {
    menu_ui::ButtonSound();
    // Nothing in this function subtracts the gem, as checkGem does the paying; it therefore stands
    // before every change of state.
    if (!currency || !currency->checkGem(kPrice)) {
        Toast("Notification/Notifice_DontHaveGem");
        return;
    }
    GameManager::stage += 1;
    GameManager::killStage = GameManager::KillsBeforeStage(GameManager::stage);
    SetTextNameMap();
    SetTextTop();
    // The skip also brings a hero for the same price, provided the chain has room. AddRandomHero
    // is not run on a full chain, hence the separate currency refresh after it.
    if (static_cast<int>(GameManager::listHeroBattle.size()) < GameManager::maxHeroBattle - 1) AddRandomHero();
    SetTextCurrency();
}

void WindowStage::OnclickBuyAddHero() {
    menu_ui::ButtonSound();
    // Room is tested before payment, so a full chain costs nothing. With maxHeroBattle 5, four
    // listed heroes and the leader make it full.
    if (static_cast<int>(GameManager::listHeroBattle.size()) < GameManager::maxHeroBattle - 1) {
        if (currency && currency->checkGem(kPrice))
            AddRandomHero();
        else
            Toast("Notification/Notifice_DontHaveGem");
    } else {
        Toast("Notification/Notifice_FullHeroes");
    }
}

void WindowStage::OnclickBuyBuff(int idBuff) {
    menu_ui::ButtonSound();
    // An index outside the boosts is dropped before any gem is spent.
    if (idBuff < 0 || idBuff >= GameManager::kBoosts) return;
    if (!currency || !currency->checkGem(kPrice)) {
        Toast("Notification/Notifice_DontHaveGem");
        return;
    }
    GameManager::idBuffGamePlay[idBuff] = 1;
    SetTextCurrency();
    SetItemBuff();
    EventManager::TriggerEvent(Events::MissionSystem, kMissionBuyBoost, 1);
}

void WindowStage::OnclickBattle() {
    // Written before the load, so that the value is in place when the Loading scene starts.
    GameManager::indexLoading = 1;
    platform::SceneManager::LoadScene("Loading");
}

void WindowStage::OnclickBack() {
    menu_ui::ButtonSound();
    // The menu is told first, while this window still exists.
    if (main) main->ReturnFromWindowStage();
    platform::Destroy(&gameObject());
}

void WindowStage::OnclickAddCoin() {
    if (main) main->OnclickAddCoin();
    platform::Destroy(&gameObject());
}

void WindowStage::OnclickAddGem() {
    if (main) main->OnclickAddGem();
    platform::Destroy(&gameObject());
}
