#pragma once
// The main menu of the scene "Main": the five tabs (hero, fight, quest, shop, setting) with their
// on and off looks, the coin and gem counters with their "+" buttons, the daily-reward, rate and
// social buttons, the red point of the quest tab, and two layers: the middle one holds the one open
// panel, the high one full-screen windows, the tutorial hand, flying reward icons and toasts.
//
// Each panel is a template the menu creates when its tab is pressed and that destroys itself when
// closed; panels get the menu so that they can reset the tab bar, use the high layer and start a
// reward flight. Other screens choose the panel the menu opens first through GameManager::indexMain.
//
// Everything but the run-time state is configured by the scene builder (MainScene).
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

#include <string>
#include <vector>

namespace platform {
class RectTransform;
class Text;
class Transform;
}  // namespace platform

class MainController : public platform::Component {
public:
    // Tab indices.
    static constexpr int kTabHero = 0;
    static constexpr int kTabFight = 1;
    static constexpr int kTabQuest = 2;
    static constexpr int kTabShop = 3;
    static constexpr int kTabSetting = 4;
    static constexpr int kTabNone = -1;
    static constexpr int kTabCount = 5;

    // Tab widths: the selected one, the others beside it, and all of them when none is selected
    // (a row of 1064 or 1060 canvas units across the 1080 of the reference width), and the height
    // of the off look.
    static constexpr float kTabSelected = 280.f;
    static constexpr float kTabOther = 196.f;
    static constexpr float kTabNoneSelected = 212.f;
    static constexpr float kTabHeight = 202.f;

    static constexpr int kRewardCoin = 0;
    static constexpr int kRewardGem = 1;
    static constexpr int kFlyCount = 5;
    static constexpr float kFlyInterval = 0.1f;

    // Mission ids the menu computes itself.
    static constexpr int kMissionHeroLevel = 0;
    static constexpr int kMissionHeroCount = 1;
    static constexpr int kMissionHeroQuality = 2;
    static constexpr int kMissionStage = 10;

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::GameObject> pointHigh;
    platform::Ref<platform::GameObject> btnHero;  // not read
    platform::Ref<platform::GameObject> pointMid;
    std::vector<platform::Ref<platform::RectTransform>> posCoinGemFly;  // [0] coin icon, [1] gem icon
    platform::Ref<platform::Text> textCoin;
    platform::Ref<platform::Text> textGem;
    std::vector<platform::Ref<platform::RectTransform>> imageOFF;
    std::vector<platform::Ref<platform::RectTransform>> rect;
    platform::Ref<platform::GameObject> pointRed;
    platform::Ref<platform::GameObject> badgeDailyReward;  // on the daily-reward button while a box is ready
    std::vector<platform::Ref<platform::GameObject>> btnAdd;
    std::vector<platform::Ref<platform::GameObject>> btnOn;
    std::vector<platform::Ref<platform::GameObject>> btnOFF;
    std::vector<std::string> coinGemFly;  // templates of the flying icons by reward type
    // The maker's social page: the social network app's link, then the same page on the web.
    std::string socialAppLink;
    std::string socialWebLink;

    // ---- tabs and buttons -----------------------------------------------------------------------
    void OnclickHero();
    void OnclickFight();
    void OnclickQuest();
    void OnclickShop();
    void ShowShop(int idShop);
    void OnclickAddCoin();
    void OnclickAddGem();
    void OnclickSetting();
    void OnclickDailyReward();
    void ShowDailyReward();
    void OnClickRate();
    void OnclickGiftCode();
    void OnclickGift() {}

    // ---- for the panels -------------------------------------------------------------------------
    void ResetIndex();
    // The pre-battle window left by its back button: after ResetIndex, the panel the window
    // covered opens again, or the hero panel (the menu's first screen) when it covered none, so
    // the menu never stands empty behind it. The menu tutorial's steps keep the bare menu.
    void ReturnFromWindowStage();
    void ShowHideBtnAll(int idBtn);
    void ShowHideBtnAdd(bool active);
    void SetPointRed();
    void SetChild(platform::GameObject& child);
    void SetChildHigh(platform::GameObject& child);
    void DeleteChild();
    // Five icons of the reward type fly from `from` to its counter, 0.1 s apart.
    void MakeCoinFly(const platform::RectTransform& from, int type);
    void ProgressTutorial();
    int checkNumberHero() const;
    // Number of daily rewards ready to collect; the daily-reward button's badge shows while it is
    // above 0 (refreshed every frame, so a collect or a new day shows at once).
    int checkDailyReward() const;

    // ---- start-up steps (public for tests) ------------------------------------------------------
    void SetMission();
    void SetIndexMain();
    // Readies one daily reward when `dayOfYear` differs from the one last seen.
    void RefreshNewDay(int dayOfYear);
    void RefreshNewDay();
    static int TodayDayOfYear();

    // The tutorial hand at `btn`: the template "UIMain/TutorialUI" on the high layer.
    void ShowTutorial(platform::GameObject& btn, int id);

    // The tab's own selected state, for tests and scripts.
    int selectedTab() const { return selectedTab_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine MakeCoins(platform::Vector2 from, int type);
    platform::GameObject* OpenPanel(int tab, const std::string& path, bool showAdd);
    int selectedTab_ = kTabNone;
    int tabUnderWindow_ = kTabNone;  // the panel's tab the pre-battle window was opened over
};
