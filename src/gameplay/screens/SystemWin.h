#pragma once
// The win screen "UIGamePlay/systemWin". The HUD creates it over the stage once the stage is won;
// when it first becomes active it settles the win with the run before any button is pressed:
// the stage's kills join the run's, the run advances one stage (and the highest stage reached with
// it), each run hero earns 20 × (stage + 1) experience, and a first win of stages 0 … 5 unlocks
// hero stage + 3, who joins the run at once. Then it counts the win for the adverts (an
// interstitial, or the rating prompt when due) and saves, so that closing the game on this screen
// keeps the win. The buttons only choose where the menu opens.
//
// A stage is settled once: should a second win screen open in the same stage (the HUD's two ways
// to a win both firing), it removes itself without touching the run.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

#include <vector>

struct HeroInfo;

namespace platform {
class SkeletonGraphic;
class Text;
}  // namespace platform

class SystemWin : public platform::Component {
public:
    static constexpr const char* kTemplate = "UIGamePlay/systemWin";
    static constexpr int kMissionWinStage = 5;
    static constexpr int kMissionPlayStage = 9;
    static constexpr int kExpPerStage = 20;         // experience: 20 × stage + 20
    static constexpr int kExpLevelCap = 50;         // heroes at this level earn no more
    static constexpr int kLastStageWithNext = 13;   // no next-stage button after stages 14 and 15
    static constexpr int kLastUnlockingStage = 5;   // first wins of stages 0 … 5 unlock a hero
    static constexpr int kUnlockOffset = 3;         // stage s unlocks hero s + 3
    static constexpr float kLightTurn = 4.f;        // seconds per turn of the light
    static constexpr float kStarPop = 0.5f;
    static constexpr float kStarGap = 0.25f;

    int stars = 3;      // every win shows three stars
    int crrStage = 0;   // the stage just won
    int expBonus = 0;   // experience paid to each run hero
    platform::Ref<platform::GameObject> pointMid;  // set by the HUD (the screens' layer)
    platform::Ref<platform::GameObject> Light;     // configured: spins behind the title
    platform::Ref<platform::GameObject> btnNext;   // configured
    platform::Ref<platform::GameObject> btnBack;   // configured: centred when there is no next
    std::vector<platform::Ref<platform::GameObject>> StarsAll;  // configured, in order
    platform::Ref<platform::GameObject> newHero;   // configured: the new hero's box, hidden at start
    platform::Ref<platform::SkeletonGraphic> skeletonNewHero;  // configured
    platform::Ref<platform::Text> textNewHero;     // configured: the new hero's name
    platform::Ref<platform::Text> textBonusCoin;   // configured
    platform::Ref<platform::Text> textBonusExp;    // configured
    platform::Ref<platform::Text> textCountEnemies;  // configured

    // Next stage: the menu opens on the stage window.
    void OnclickNext();
    // To the menu.
    void OnclickBack();

    void SetStars();
    void SetButton();
    void SetExp();
    // Raises the hero's level while its experience reaches the threshold of its level, carrying the
    // surplus: several levels at once when the experience allows.
    static void checkLevel(HeroInfo& hero);
    void CheckNewHero(int idHr);
    void SetSkeleton(int idHr);

    void Start() override;

    // Whether this screen settled the stage (false for a second screen of the same stage).
    bool settled() const { return settled_; }

private:
    platform::Routine RunStarWin();
    void BackMain();

    bool settled_ = false;
    bool leaving_ = false;  // a button has chosen the way out: the others do nothing more
    // The screen that settled the stage being played; a second one in the same scene finds it alive.
    static inline platform::Ref<SystemWin> settledScreen_;
};
