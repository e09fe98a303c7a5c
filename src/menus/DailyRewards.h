#pragma once
// The seven-day reward calendar ("UIMain/dailyReward", a window on the menu's high layer). Each new
// day on which the menu opens readies the next box (MainController::RefreshNewDay); here the player
// opens every ready box once, in any order. GameManager::BonusDailyRewards holds a value per day:
// 0 still to come, 1 ready, 2 collected. The calendar runs through once.
//
// Rewards, by box: 1000 coins; hero 9 (unlocked and one more place in the chain; not added to the
// run, and nothing when already unlocked); 3 gems; 2500 coins; 5000 coins; 5 gems; 10000 coins and
// 8 gems. They change the global state at once and are stored with the next save.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class MainController;

class DailyRewards : public platform::Component {
public:
    static constexpr float kSlideIn = 0.25f;
    static constexpr float kSlideOut = 0.25f;
    static constexpr float kOutX = -1500.f;
    static constexpr int kDays = 7;
    static constexpr int kBigBox = 6;
    static constexpr int kHeroReward = 9;
    static constexpr int kHeroBox = 1;

    struct Reward {
        int coins;
        int gems;
        bool hero;  // hero 9
    };
    static constexpr std::array<Reward, kDays> kRewards{{
        {1000, 0, false}, {0, 0, true}, {0, 3, false}, {2500, 0, false}, {5000, 0, false}, {0, 5, false}, {10000, 8, false},
    }};

    // ---- configured ---------------------------------------------------------------------------
    platform::Ref<platform::RectTransform> board;
    // The boxes' pictures, each on its collect button (the button's own graphic is an invisible
    // touch area, so that a box not yet ready keeps its colours).
    std::vector<platform::Ref<platform::Image>> boxBonus;
    std::vector<platform::Ref<platform::GameObject>> Ticked;
    std::vector<platform::Ref<platform::Text>> textDay;
    // [0] small box, day to come; [1] small box, day arrived; [2] big box, to come; [3] big, arrived.
    std::array<std::string, 4> spriteBoxBonus;
    // Set by the menu that opens the window (for the reward flight and the toast); may be absent.
    platform::Ref<MainController> main;

    void OnclickCollect(int idCollect);
    void OnclickClose();

    void SetBoxBonus();
    void SetTextDay();
    // Number of boxes reached (ready or collected).
    int checkNumberBox() const;

    void Start() override;

private:
    void Grant(int idCollect);
};
