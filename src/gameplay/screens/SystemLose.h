#pragma once
// The lose screen "UIGamePlay/systemLose". The HUD creates it 0.75 s after the leader died and hands
// it the stage's kills, the layer for its toasts and the run's heroes at the stage's start
// (InitParam). From that moment the run is over: its coins are banked, its records kept, the run
// fields cleared — and saved at once, so that a game closed or killed on this screen comes back
// with the run ended and the coins banked exactly once. The screen keeps what the run was, so that
// a replay bought with gems (1, then 2, 4, 6 … in one run) restores it: the stage lost is played
// again with the run's coins, heroes and boosts of its start and the kills of the stages before it;
// that too is saved at once. Without enough gems the run stays ended.
//
// A loss in the first-play tutorial ends no run (there is none yet): replay plays the tutorial
// again for nothing, the other buttons leave it counted as done (TutorialController::CountAsDone).
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <array>
#include <vector>

class CurrencyManager;

namespace platform {
class Text;
class Transform;
}  // namespace platform

class SystemLose : public platform::Component {
public:
    static constexpr const char* kTemplate = "UIGamePlay/systemLose";
    static constexpr int kMissionLoseStage = 4;
    static constexpr int kMissionPlayStage = 9;
    static constexpr int kMenuStageWindow = 1;
    static constexpr int kMenuHeroes = 2;
    static constexpr int kMenuShop = 3;
    static constexpr int kTutorialScene = 2;  // indexLoading of the tutorial stage

    int countEnemiesDeath = 0;  // kills of the lost stage
    // The run as it was when it ended, for a replay.
    int coinStage = 0;
    int killStage = 0;
    int totalReplay = 0;
    int priceReplay = 1;
    int crrStage = 0;  // the lost stage
    platform::Ref<platform::Text> textCoin;             // configured
    platform::Ref<platform::Text> textGemReplay;        // configured: the replay's price
    platform::Ref<platform::Text> textEnemiesDeath;     // configured
    platform::Ref<platform::Text> textTopEnemiesDeath;  // configured
    platform::Ref<platform::Text> textTopCoin;          // configured
    platform::Ref<platform::Text> textGem;              // configured: the gems the player has
    std::array<int, 4> idBuffGamePlay{};
    std::vector<int> listHeroBattle;  // the run's heroes at the start of the lost stage
    std::vector<int> listHeroStart;   // as handed over by the HUD
    platform::Ref<CurrencyManager> currency;  // on the same object
    platform::Ref<platform::GameObject> pointParent;  // where the toasts appear

    // Called by the HUD right after creating the screen; ends the run. A second call does nothing.
    void InitParam(int countEnemiesDie, platform::Transform* pointParent, std::vector<int> listHeroStart);

    // Buy the replay with gems, or say that there are too few.
    void OnclickReplay();
    // To the menu (the run stays ended); to the shop; to the hero roster.
    void OnclickBack();
    void OnclickSupport();
    void OnclickHero();

    void SetText();
    void SetParamWhenLose();
    void SetParamWhenReplay();

    // The price of the next replay in this run: 1, then 2 × the replays bought (2, 4, 6 …).
    static int ReplayPrice(int replaysBought);

    void Awake() override;
    void Start() override;

private:
    void BackMain(int indexMain);
    void SetTextGem();

    bool ended_ = false;    // InitParam has ended the run (or, in the tutorial, been called)
    bool inTutorial_ = false;
    bool leaving_ = false;  // a button has chosen the way out: the others do nothing more
};
