#pragma once
// The game's progress, the state of the current run and the built-in balance tables, all
// class-wide: one copy for the whole process, read and written directly by every module, never
// passed around. The defaults below are what a fresh install starts with; the save controller
// loads the stored fields over them at start-up and writes them back at its save points.
//
// Sections: stored progress and run state · process-only state · built-in tables · helpers over the
// tables · access by stored key (for the save controller) · notifications.
//
// Stages are numbered 0 to 15; hero ids 0 to 9 and enemy ids 0 to 8 are those of the data tables.
// The fixed-length arrays keep their lengths by type, so callers may index them by hero id, support
// item, boost and day without checking.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class GameManager : public platform::Component {
public:
    static constexpr int kStageCount = 16;     // stages 0 … 15
    static constexpr int kLastStage = kStageCount - 1;
    static constexpr int kHeroSlots = 16;      // entries of unlockHero (ids 10 … 15 unused)
    static constexpr int kSupportItems = 7;
    static constexpr int kBoosts = 4;
    static constexpr int kDailyRewards = 7;
    static constexpr int kSkillLevels = 5;
    static constexpr int kHeroKinds = 10;

    // Boost indices of idBuffGamePlay.
    static constexpr int kBoostHealth = 0;
    static constexpr int kBoostShield = 1;
    static constexpr int kBoostSpeed = 2;
    static constexpr int kBoostAttackSpeed = 3;

    // Values of `tutorial`.
    static constexpr int kTutorialNotPlayed = 0;
    static constexpr int kTutorialMenuHeroes = 2;
    static constexpr int kTutorialMenuBattle = 3;
    static constexpr int kTutorialDone = 10;

    // ---- stored progress and run state (saved under keys equal to the field names) -------------
    static int key_sound;       // 1 sound effects on, 0 off
    static int key_music;       // 1 music on, 0 off
    static int key_stage;       // highest stage reached
    static int key_rate;        // 1 once the player chose to rate the app
    static int totalGem;
    static int totalCoin;
    static int topCoinStage;    // best coins in one run
    static int topKillStage;    // best kills in one run
    static int totalReplay;     // paid continues used in the current run
    static int coinStage;       // coins of the current run
    static int killStage;       // kills of the current run, summed over its stages
    static int stage;           // stage the run plays next
    static int maxHeroBattle;   // most heroes in the chain, leader included
    static int tutorial;        // see the kTutorial… values
    static int idHeroLeader;
    static int unlockCoinBig;   // 1 once the big-coin pack is bought: 10-coin drops appear
    static int _saveDay;        // day of the year (1 … 366) the daily rewards last advanced
    static std::array<int, kHeroSlots> unlockHero;            // > 0: unlocked
    static std::array<int, kSupportItems> levelItemSupport;   // shop upgrade levels 1 … 5
    static std::array<int, kBoosts> idBuffGamePlay;           // 1: boost bought for the run
    static std::array<int, kDailyRewards> BonusDailyRewards;  // 0 closed, 1 ready, 2 collected
    static std::vector<int> listHeroBattle;                   // the run's heroes besides the leader

    // ---- process-only state -----------------------------------------------------------------------
    static std::vector<platform::Ref<platform::GameObject>> AllEnemies;  // live enemies of the stage
    static int indexMain;       // menu screen to open: 1 stage map, 3 shop, 0 and 2 hero roster
    static int indexLoading;    // scene the loading scene opens: 0 "Main", 1 "GamePlay", else "Tutorial"
    static int tutorialNoSave;  // sub-step of the menu tutorial
    static int isLandscape;     // 0: portrait
    static bool isMagnet;       // coins fly to the leader
    static bool isWin;          // kill target reached; the last coins are being collected
    static bool isMSGamePlay;   // a stage scene runs (the menu music is muted)
    static float speed;         // chain speed, world units per second; 0 holds it still

    // ---- built-in tables (fixed by the game's design, never changed) -----------------------------
    // Experience a hero needs to leave level L is maxExpLevelHero[L - 1] (levels 1 … 47).
    static const std::array<float, 47> maxExpLevelHero;
    // Skill strength by hero id and skill level − 1; its unit depends on the hero kind.
    static const std::array<std::array<int, kSkillLevels>, kHeroKinds> dataSkill;
    // Per stage: { enemies spawned (also the kill target), how many of them come as chains of three }.
    static const std::array<std::array<int, 2>, kStageCount> DataSpawn;
    // Entry 0 is 0; entry i ≥ 1 is the kill target of stage i − 1.
    static const std::array<int, kStageCount + 1> DataKillStage;
    // Level at which the enemies of each stage are built.
    static const std::array<int, kStageCount + 1> DataGrowEnemies;
    static const std::array<std::string_view, 9> nameEnemies;
    static const std::array<std::string_view, 5> nameMap;
    // Enemy ids that may appear, per stage (rows 1 … 19 repeat a cycle of five).
    static const std::array<std::span<const int>, 20> IdEnemiesSpawn;

    // ---- helpers over the tables --------------------------------------------------------------------
    // Map on which a stage is played, and its lap on that map (stage 7: "Arena", lap 2).
    static std::string_view MapNameOfStage(int stageIndex);
    static int LapOfStage(int stageIndex);
    // Kills a run has when it begins `stage` (the sum of the kill targets of all earlier stages), and
    // the kill target of `stage`. Stages outside 0 … 15 are clamped to that range.
    static int KillsBeforeStage(int stageIndex);
    static int KillTargetOfStage(int stageIndex);
    // Experience needed to leave `level`. Levels past the table keep its last threshold, so a hero
    // above level 47 still levels up, slowly, instead of reading past the table.
    static float ExpToLeaveLevel(int level);

    // ---- access by stored key (for the save controller) ------------------------------------------
    struct StoredInt {
        std::string_view key;
        int* field;
    };
    struct StoredIntArray {
        std::string_view key;
        std::span<int> field;  // fixed length: a loaded array must match it to be taken over
    };
    // The seventeen stored whole-number fields, in the order they are written and read.
    static std::span<const StoredInt> StoredInts();
    // The four stored arrays, in the order they are written and read.
    static std::span<const StoredIntArray> StoredIntArrays();
    // "listHeroBattle" is the one stored list of GameManager; it is reached directly.

    // Puts every field back to its fresh-install default (tests, tools, a "new game").
    static void ResetToDefaults();

    // ---- notifications ---------------------------------------------------------------------------
    // Shows a toast with an already localised text on the interface layer `pointParent`. The toast
    // itself lives with the menus: they install `notificationPresenter` when they start. Until then
    // the text goes to the log, so nothing is lost in headless runs and tests.
    static void ShowNotification(const std::string& textNoti, platform::Transform* pointParent);
    static inline std::function<void(const std::string& textNoti, platform::Transform* pointParent)>
        notificationPresenter;
};
