/*
 * Runs the main menu: Start brings missions, red point, first panel, daily reward and tutorial up
 * to date, and Update refreshes the counters and the badge every frame. The hero, quest, shop and
 * setting handlers go through OpenPanel, which selects the tab and replaces the child of pointMid.
 * The fight and daily-reward windows go to pointHigh instead, over the whole layer. Shared state
 * lives in GameManager and DataController; the menu itself remembers only the selected tab and the
 * tab a fight window was opened over.
 */
#include "menus/MainController.h"

#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "menus/DailyRewards.h"
#include "menus/MenuServices.h"
#include "menus/MenuWidgets.h"
#include "menus/ResourcesFly.h"
#include "menus/SettingController.h"
#include "menus/SystemHeroController.h"
#include "menus/SystemMissionController.h"
#include "menus/SystemShopController.h"
#include "menus/TutorialUIController.h"
#include "menus/WindowStage.h"
#include "platform/scene/Resources.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

namespace {

constexpr const char* kSystemHero = "UIMain/systemHero";
constexpr const char* kWindowStage = "UIMain/windowStage";
constexpr const char* kSystemMission = "UIMain/systemMission";
constexpr const char* kSystemShop = "UIMain/systemShop";
constexpr const char* kSetting = "UIMain/setting";
constexpr const char* kDailyReward = "UIMain/dailyReward";
constexpr const char* kTutorialUI = "UIMain/TutorialUI";
constexpr float kAppTakeOver = 1.f;  // seconds: a social app that opened takes the game out of play

platform::RectTransform* RectOf(platform::GameObject& o) { return o.GetComponent<platform::RectTransform>(); }

}  // namespace

void MainController::Awake() {
    menu_ui::ButtonSound();
    platform::Pause::ReleaseAll();      // the menu opens running, whatever halted the scene before
    GameManager::isMSGamePlay = false;  // the menu music may play again
}

void MainController::Start() {
    // The order matters: SetMission writes the progress that SetPointRed compares, and the bare
    // tab bar comes first because SetIndexMain may select a tab right after it.
    ShowHideBtnAll(kTabNone);
    SetMission();
    SetPointRed();
    SetIndexMain();
    RefreshNewDay();
    ProgressTutorial();
}

// Polling every frame means code that changes the totals or the rewards needn't notify the menu.
void MainController::Update() {
    if (textCoin) textCoin->SetText(fmt::format("{}", GameManager::totalCoin));
    if (textGem) textGem->SetText(fmt::format("{}", GameManager::totalGem));
    if (badgeDailyReward) badgeDailyReward->SetActive(checkDailyReward() > 0);
}

// ---- the tab bar ------------------------------------------------------------------------------------

void MainController::ShowHideBtnAll(int idBtn) {
    // btnOn sets the number of tabs; the other lists may be shorter or hold empty entries, hence
    // the bounds and null checks below.
    selectedTab_ = idBtn;
    const int count = static_cast<int>(btnOn.size());
    // The widths lay the tabs out in a row from the bar's left edge.
    auto layout = [&](auto widthOf) {
        float x = 0.f;
        for (int i = 0; i < count && i < static_cast<int>(rect.size()); ++i) {
            // An empty entry takes no width, so the next tab moves up into its place.
            if (!rect[i]) continue;
            float w = widthOf(i);
            rect[i]->anchoredPosition = {x, 0.f};
            rect[i]->sizeDelta = {w, 0.f};
            x += w;
        }
    };
    for (int i = 0; i < count; ++i) {
        if (btnOn[i]) btnOn[i]->SetActive(i == idBtn);
        if (i < static_cast<int>(btnOFF.size()) && btnOFF[i]) btnOFF[i]->SetActive(i != idBtn);
        if (i < static_cast<int>(imageOFF.size()) && imageOFF[i]) imageOFF[i]->sizeDelta = {kTabOther, kTabHeight};
    }
    // With tab 1 selected and five tabs, the left edges are 0, 196, 476, 672 and 868, and the row
    // ends at 1064.
    layout([&](int i) { return i == idBtn ? kTabSelected : kTabOther; });
    // kTabNone matches no index, so the loop above has already shown every off look. This pass
    // replaces the 196 widths with 212, giving left edges 0, 212, 424, 636 and 848 and an end at
    // 1060.
    if (idBtn == kTabNone) {
        layout([](int) { return kTabNoneSelected; });
        for (auto& image : imageOFF)
            if (image) image->sizeDelta = {kTabNoneSelected, kTabHeight};
    }
}

void MainController::ShowHideBtnAdd(bool active) {
    for (auto& add : btnAdd)
        if (add) add->SetActive(active);
}

void MainController::ResetIndex() {
    ShowHideBtnAdd(true);
    ShowHideBtnAll(kTabNone);
}

void MainController::DeleteChild() {
    // Removes the first child only, which is enough as long as each new panel is preceded by this
    // call, as OpenPanel does.
    if (!pointMid || pointMid->transform().childCount() == 0) return;
    platform::Destroy(&pointMid->transform().GetChild(0)->gameObject());
}

void MainController::SetChild(platform::GameObject& child) {
    if (!pointMid) return;
    child.transform().SetParent(&pointMid->transform(), false);
    // Set after parenting, so the panel ends at scale 1 on the layer's origin whatever values its
    // template carried.
    child.transform().SetLocalScale({1.f, 1.f, 1.f});
    child.transform().SetLocalPosition({});
    if (auto* r = RectOf(child)) r->anchoredPosition = {};
}

void MainController::SetChildHigh(platform::GameObject& child) {
    if (!pointHigh) return;
    child.transform().SetParent(&pointHigh->transform(), false);
    child.transform().SetLocalScale({1.f, 1.f, 1.f});
    child.transform().SetLocalPosition({});
    if (auto* r = RectOf(child)) {
        // Anchors from 0 to 1 with a zero sizeDelta stretch the window over the full layer.
        // SetChild leaves the anchors alone, so a panel keeps its own size.
        r->anchorMin = {0.f, 0.f};
        r->anchorMax = {1.f, 1.f};
        r->sizeDelta = {};
        r->anchoredPosition = {};
    }
}

// Returns null when the template can't be created; by then the tab is already selected and the old
// panel removed. Callers hand the panel its parameters only after it has been placed under
// pointMid.
platform::GameObject* MainController::OpenPanel(int tab, const std::string& path, bool showAdd) {
    ShowHideBtnAll(tab);
    DeleteChild();
    ShowHideBtnAdd(showAdd);
    platform::GameObject* panel = platform::Resources::Instantiate(path);
    if (!panel) return nullptr;
    SetChild(*panel);
    return panel;
}

void MainController::OnclickHero() {
    if (auto* panel = OpenPanel(kTabHero, kSystemHero, true))
        if (auto* p = panel->GetComponent<SystemHeroController>()) p->InitParam(pointMid.get(), this);
}

void MainController::OnclickFight() {
    // Both values must be read before ShowHideBtnAll overwrites selectedTab_ and DeleteChild
    // removes the panel.
    const bool panelOpen = pointMid && pointMid->transform().childCount() > 0;
    // Opened over the quest panel this stores 2. With an empty middle layer, or with the fight tab
    // already selected, it stores kTabNone.
    tabUnderWindow_ = panelOpen && selectedTab_ != kTabFight ? selectedTab_ : kTabNone;
    ShowHideBtnAll(kTabFight);
    DeleteChild();
    ShowHideBtnAdd(true);
    platform::GameObject* window = platform::Resources::Instantiate(kWindowStage);
    if (!window) return;
    if (auto* w = window->GetComponent<WindowStage>()) w->InitParam(this);
    SetChildHigh(*window);
}

void MainController::ReturnFromWindowStage() {
    ResetIndex();
    if (GameManager::tutorial == GameManager::kTutorialMenuHeroes ||
        GameManager::tutorial == GameManager::kTutorialMenuBattle)
        return;
    // The hero tab needs no case of its own: it shares the default with kTabNone. Each handler
    // selects its tab again after ResetIndex has cleared the bar.
    switch (tabUnderWindow_) {
        case kTabQuest: OnclickQuest(); break;
        case kTabShop: ShowShop(0); break;
        case kTabSetting: OnclickSetting(); break;
        default: OnclickHero(); break;
    }
    tabUnderWindow_ = kTabNone;
}

void MainController::OnclickQuest() {
    menu_ui::ButtonSound();
    if (auto* panel = OpenPanel(kTabQuest, kSystemMission, true))
        if (auto* p = panel->GetComponent<SystemMissionController>())
            p->InitParam(pointMid ? &pointMid->transform() : nullptr, this);
}

void MainController::OnclickShop() { ShowShop(0); }

void MainController::ShowShop(int idShop) {
    // The shop is the one panel that hides the "+" buttons; opening another tab or calling
    // ResetIndex brings them back.
    if (auto* panel = OpenPanel(kTabShop, kSystemShop, false))
        if (auto* p = panel->GetComponent<SystemShopController>())
            p->InitParam(pointMid ? &pointMid->transform() : nullptr, this, idShop);
}

void MainController::OnclickAddCoin() { ShowShop(1); }
void MainController::OnclickAddGem() { ShowShop(2); }

void MainController::OnclickSetting() {
    menu_ui::ButtonSound();
    if (auto* panel = OpenPanel(kTabSetting, kSetting, true))
        if (auto* p = panel->GetComponent<SettingController>()) p->main = this;
}

void MainController::OnclickDailyReward() { ShowDailyReward(); }

// Leaves the tab bar and the middle panel untouched, so the window lies over whatever is open.
void MainController::ShowDailyReward() {
    platform::GameObject* window = platform::Resources::Instantiate(kDailyReward);
    if (!window) return;
    if (auto* rewards = window->GetComponent<DailyRewards>()) rewards->main = this;
    SetChildHigh(*window);
}

void MainController::OnClickRate() {
    menu_ui::ButtonSound();
    menu_services::OpenStore();
}

// The social app's link first; when the game is still in play a second later (no app took over),
// the same page on the web as well.
void MainController::OnclickGiftCode() {
    menu_ui::ButtonSound();
    const double before = platform::Time::timeSinceLevelLoad;
    menu_services::OpenLink(socialAppLink);
    if (platform::Time::timeSinceLevelLoad - before <= kAppTakeOver) menu_services::OpenLink(socialWebLink);
}

// ---- what the menu counts and shows at start ---------------------------------------------------------

int MainController::checkNumberHero() const {
    return static_cast<int>(
        std::count_if(GameManager::unlockHero.begin(), GameManager::unlockHero.end(), [](int v) { return v > 0; }));
}

int MainController::checkDailyReward() const {
    // Only entries equal to 1 count as ready; RefreshNewDay is what turns a 0 into a 1.
    return static_cast<int>(
        std::count(GameManager::BonusDailyRewards.begin(), GameManager::BonusDailyRewards.end(), 1));
}

void MainController::SetMission() {
    if (MissionMain* m = DataController::GetMissionMainByID(kMissionHeroLevel)) {
        // Starting from 0 gives an empty hero list a progress of 0.
        int best = 0;
        for (const HeroInfo& h : DataController::ListHeroInfo) best = std::max(best, h.level);
        m->progress = best;
    }
    // The larger value wins, so this progress never drops here, unlike the other three, which are
    // overwritten.
    if (MissionMain* m = DataController::GetMissionMainByID(kMissionHeroCount))
        m->progress = std::max(m->progress, checkNumberHero());
    // Heroes of quality 3 and up count.
    if (MissionMain* m = DataController::GetMissionMainByID(kMissionHeroQuality))
        m->progress =
            static_cast<int>(std::count_if(DataController::ListHeroInfo.begin(), DataController::ListHeroInfo.end(),
                                           [](const HeroInfo& h) { return h.quality > 2; }));
    if (MissionMain* m = DataController::GetMissionMainByID(kMissionStage)) m->progress = GameManager::key_stage;
}

void MainController::SetPointRed() {
    bool ready = false;
    for (const MissionMain& m : DataController::ListMissionSystem) {
        // One pass over the table counts the mission's rows and picks the first whose star equals
        // the mission's current one.
        int stars = 0;
        const DataMission* row = nullptr;
        for (const DataMission& d : CSVReader::dataMission) {
            if (d.id != m.idMission) continue;
            ++stars;
            if (!row && d.star == m.starMission) row = &d;
        }
        // With three rows and starMission 1, a progress of 12 against a maxprogress of 10 lights
        // the point. At starMission 3 the test 3 < 3 fails, so a finished mission can't light it.
        if (m.starMission < stars && row && m.progress >= row->maxprogress) {
            ready = true;
            break;
        }
    }
    if (pointRed) pointRed->SetActive(ready);
}

void MainController::SetIndexMain() {
    // During the two menu tutorial steps no panel is opened, which leaves the tab bar free for the
    // hand from ProgressTutorial.
    if (GameManager::tutorial != GameManager::kTutorialMenuHeroes &&
        GameManager::tutorial != GameManager::kTutorialMenuBattle) {
        switch (GameManager::indexMain) {
            case 0:
            case 2: OnclickHero(); break;
            case 1: OnclickFight(); break;
            case 3: ShowShop(0); break;
            default: break;
        }
    }
    // Cleared even when the tutorial skipped the switch, so a request is used at most once and the
    // next start falls back to the hero panel.
    GameManager::indexMain = 0;
}

int MainController::TodayDayOfYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0, so 1 January becomes 1 and 31 December of a leap year 366.
    return local.tm_yday + 1;
}

void MainController::RefreshNewDay() { RefreshNewDay(TodayDayOfYear()); }

void MainController::RefreshNewDay(int dayOfYear) {
    // Tests for a difference, not for a later day, so going from 365 to 1 at New Year counts as a
    // new day.
    if (dayOfYear == GameManager::_saveDay) return;
    // Readies the first 0 and stops: 1, 0, 0 becomes 1, 1, 0. Several days away still add a single
    // reward, and with no 0 left just the day is stored.
    for (int& reward : GameManager::BonusDailyRewards) {
        if (reward == 0) {
            reward = 1;
            break;
        }
    }
    GameManager::_saveDay = dayOfYear;
}

void MainController::ProgressTutorial() {
    // The size is checked before indexing, so a menu with fewer tabs simply shows no hand.
    if (GameManager::tutorial == GameManager::kTutorialMenuHeroes && btnOn.size() > kTabHero && btnOn[kTabHero])
        ShowTutorial(*btnOn[kTabHero], 0);
    else if (GameManager::tutorial == GameManager::kTutorialMenuBattle && btnOn.size() > kTabFight && btnOn[kTabFight])
        ShowTutorial(*btnOn[kTabFight], 1);
}

void MainController::ShowTutorial(platform::GameObject& btn, int id) {
    if (!pointHigh) return;
    platform::GameObject* hand = platform::Resources::Instantiate(kTutorialUI, &pointHigh->transform());
    if (!hand) return;
    if (auto* tut = hand->GetComponent<TutorialUIController>()) tut->MainControllerTut(this, id);
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    auto* handRect = RectOf(*hand);
    auto* target = RectOf(btn);
    auto* layer = RectOf(*pointHigh);
    // The hand and the button have different parents, so the button's place is converted to the
    // high layer before it is assigned.
    if (handRect && target && layer) handRect->anchoredPosition = ResourcesFly::PositionIn(*target, *layer);
}

// ---- the reward flight --------------------------------------------------------------------------------

void MainController::MakeCoinFly(const platform::RectTransform& from, int type) {
    if (!pointHigh) return;
    auto* layer = RectOf(*pointHigh);
    if (!layer) return;
    // The start point is worked out here and passed by value, so `from` needn't outlive this call
    // while the routine runs on.
    StartRoutine(MakeCoins(ResourcesFly::PositionIn(from, *layer), type));
}

platform::Routine MainController::MakeCoins(platform::Vector2 from, int type) {
    for (int i = 0; i < kFlyCount; ++i) {
        // Checked on every pass because the routine resumes after a wait, when the layer may be
        // gone. A type without a template ends it before any icon is made.
        if (!pointHigh || type < 0 || type >= static_cast<int>(coinGemFly.size())) co_return;
        platform::GameObject* icon = platform::Resources::Instantiate(coinGemFly[type], &pointHigh->transform());
        if (icon) {
            icon->transform().SetLocalScale({1.f, 1.f, 1.f});
            icon->transform().SetLocalRotation(static_cast<float>(platform::Random::Range(0, 360)));
            auto* iconRect = RectOf(*icon);
            auto* layer = RectOf(*pointHigh);
            if (iconRect) iconRect->anchoredPosition = from;
            // Without a counter position for this type the icon's target is its own starting
            // point.
            platform::Vector2 to = from;
            if (type < static_cast<int>(posCoinGemFly.size()) && posCoinGemFly[type] && layer)
                to = ResourcesFly::PositionIn(*posCoinGemFly[type], *layer);
            if (auto* fly = icon->GetComponent<ResourcesFly>()) fly->Fly(to);
        }
        // Waits after each pass, even if no icon was created, so the five starts fall at about 0,
        // 0.1, 0.2, 0.3 and 0.4 seconds.
        co_await platform::Wait(kFlyInterval);
    }
}
