/*
 * Keeps the game's state in class-wide static fields, next to the constant tables that set its
 * balance. Plain counters and fixed-size arrays that belong to the player's progress are also
 * listed by name in StoredInts and StoredIntArrays, so other code can walk them without knowing
 * each field; session values such as AllEnemies or isWin are in neither list. Each default is
 * applied in two places, the definition and ResetToDefaults, so a new field needs both. The stage
 * and level lookups clamp or wrap their argument, so they give a usable answer for any index.
 */
#include "core/GameManager.h"

#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

// Every field is constant-initialised (constinit) from the defaults below, so it holds its default
// before any other module's start-up code can read it; ResetToDefaults uses the same values.
namespace {

constexpr int kDefaultSound = 1;
constexpr int kDefaultMusic = 1;
constexpr int kStartGems = 2;
constexpr int kStartCoins = 3000;
constexpr int kStartChainSize = 3;  // the three starting heroes
// Slots after the three listed here are filled with 0 by aggregate initialisation.
constexpr std::array<int, GameManager::kHeroSlots> kStartUnlockedHeroes{1, 1, 1};
constexpr std::array<int, GameManager::kSupportItems> kStartSupportLevels{1, 1, 1, 1, 1, 1, 1};

// Stage 0 gets {15, 3} and stage 4 gets {75, 15}. The first number equals the stage's entry in the
// kill table, which also grows by 15 per stage, so changing one step alone makes the two differ.
constexpr std::array<std::array<int, 2>, GameManager::kStageCount> MakeDataSpawn() {
    std::array<std::array<int, 2>, GameManager::kStageCount> table{};
    for (int s = 0; s < GameManager::kStageCount; ++s) table[s] = {15 * (s + 1), 3 * (s + 1)};
    return table;
}

// One entry longer than the number of stages: entry 0 is 0 and the target of stage s sits at s +
// 1, giving 0, 15, 30, 45 and so on. KillsBeforeStage and KillTargetOfStage both rely on this
// shift.
constexpr std::array<int, GameManager::kStageCount + 1> MakeDataKillStage() {
    std::array<int, GameManager::kStageCount + 1> table{};
    for (int i = 0; i <= GameManager::kStageCount; ++i) table[i] = 15 * i;
    return table;
}

// Enemy kinds per stage; rows 1 … 19 cycle through five line-ups.
constexpr int kSpawnOpening[] = {2, 4, 5, 8};
constexpr int kSpawnA[] = {0, 1, 2, 3, 4};
constexpr int kSpawnB[] = {1, 2, 3, 4, 5};
constexpr int kSpawnC[] = {1, 5, 6, 7, 8};
constexpr int kSpawnD[] = {1, 3, 5, 6, 7};
constexpr int kSpawnE[] = {0, 2, 4, 5, 8};

}  // namespace

constinit int GameManager::key_sound = kDefaultSound;
constinit int GameManager::key_music = kDefaultMusic;
constinit int GameManager::key_stage = 0;
constinit int GameManager::key_rate = 0;
constinit int GameManager::totalGem = kStartGems;
constinit int GameManager::totalCoin = kStartCoins;
constinit int GameManager::topCoinStage = 0;
constinit int GameManager::topKillStage = 0;
constinit int GameManager::totalReplay = 0;
constinit int GameManager::coinStage = 0;
constinit int GameManager::killStage = 0;
constinit int GameManager::stage = 0;
constinit int GameManager::maxHeroBattle = kStartChainSize;
constinit int GameManager::tutorial = kTutorialNotPlayed;
constinit int GameManager::idHeroLeader = 0;
constinit int GameManager::unlockCoinBig = 0;
constinit int GameManager::_saveDay = 0;
constinit std::array<int, GameManager::kHeroSlots> GameManager::unlockHero = kStartUnlockedHeroes;
constinit std::array<int, GameManager::kSupportItems> GameManager::levelItemSupport = kStartSupportLevels;
constinit std::array<int, GameManager::kBoosts> GameManager::idBuffGamePlay{};
constinit std::array<int, GameManager::kDailyRewards> GameManager::BonusDailyRewards{};
constinit std::vector<int> GameManager::listHeroBattle;

constinit std::vector<platform::Ref<platform::GameObject>> GameManager::AllEnemies;
constinit int GameManager::indexMain = 0;
constinit int GameManager::indexLoading = 0;
constinit int GameManager::tutorialNoSave = 0;
constinit int GameManager::isLandscape = 0;
constinit bool GameManager::isMagnet = false;
constinit bool GameManager::isWin = false;
constinit bool GameManager::isMSGamePlay = false;
constinit float GameManager::speed = 0.f;

// Indexed by level - 1, since levels count from 1; read it through ExpToLeaveLevel, which handles
// levels outside the table.
constinit const std::array<float, 47> GameManager::maxExpLevelHero{
    25,      55,      86,      140,     200,     295,      424,    605,    696,     804,      // 1 … 10
    1033,    1256,    1623,    1888,    2250,    2574,     2900,   3690,   4446,    5454,     // 11 … 20
    6544,    7800,    9500,    21231,   23765,   25524,    30033,  40500,  50800,   60522,    // 21 … 30
    70200,   81400,   102700,  144600,  202000,  278000,   350000, 522600, 1002000, 1780000,  // 31 … 40
    2600000, 3400000, 4200000, 5000000, 6000000, 7000000, 10000000,                         // 41 … 47
};

// One row per hero kind and one column per skill level. The unit changes from row to row (a count,
// a damage value, a percentage), so a number means something only together with its hero.
constinit const std::array<std::array<int, GameManager::kSkillLevels>, GameManager::kHeroKinds> GameManager::dataSkill{{
    {1, 2, 3, 4, 5},            // Ahelaza: armour for the chain
    {30, 35, 40, 45, 50},       // Kai: damage of the skill arrow
    {5, 6, 7, 8, 10},           // Semu: enemies struck
    {1, 2, 3, 4, 5},            // Trent: heroes behind the leader that get the damage buff
    {200, 200, 200, 200, 200},  // Hawk: his thrown axe, percent of his attack (always twice it)
    {60, 70, 80, 90, 100},      // Taz: blast damage, percent of his attack
    {35, 45, 55, 70, 90},       // Poet: damage of each of the three strikes
    {40, 50, 65, 80, 100},      // Yoi: blast damage, percent of her attack
    {200, 250, 300, 350, 400},  // Leoka: blast damage, percent of her attack
    {10, 15, 20, 30, 40},       // Helena: heal, percent of her maximum health
}};

constinit const std::array<std::array<int, 2>, GameManager::kStageCount> GameManager::DataSpawn = MakeDataSpawn();
constinit const std::array<int, GameManager::kStageCount + 1> GameManager::DataKillStage = MakeDataKillStage();
// The size follows kStageCount, not the list: if the stage count grew without new numbers here,
// the missing entries would silently be 0, while surplus numbers would not compile.
constinit const std::array<int, GameManager::kStageCount + 1> GameManager::DataGrowEnemies{
    5, 16, 28, 40, 50, 65, 75, 90, 105, 105, 110, 115, 120, 125, 130, 130, 130};

// Nine entries, matching the ids 0 … 8 that the spawn line-ups use.
constinit const std::array<std::string_view, 9> GameManager::nameEnemies{
    "SlimeWarrior", "SlimeEvil",       "SlimeTree",      "SlimeWitch",     "SpiderSlow",
    "SkeletonWarrior", "WitchHealing", "SkeletonLancer", "SkeletonArcher",
};
constinit const std::array<std::string_view, 5> GameManager::nameMap{"Forest", "Boat", "Arena", "Tomb", "Palace"};

// The spans refer to the arrays above without copying them, and their lengths differ: the opening
// line-up has four kinds, the others five. From stage 1 on, the line-up is number (stage - 1) % 5
// of A to E, so stage 7 gives 6 % 5 = 1, which is B.
constinit const std::array<std::span<const int>, 20> GameManager::IdEnemiesSpawn{
    kSpawnOpening, kSpawnA, kSpawnB, kSpawnC, kSpawnD,  // stages 0 … 4
    kSpawnE,       kSpawnA, kSpawnB, kSpawnC, kSpawnD,  // 5 … 9
    kSpawnE,       kSpawnA, kSpawnB, kSpawnC, kSpawnD,  // 10 … 14
    kSpawnE,       kSpawnA, kSpawnB, kSpawnC, kSpawnD,  // 15 … 19
};

namespace {

// Callers also compare the result with their argument: a difference means the index was out of
// range and is worth a warning.
int ClampStage(int stageIndex) {
    if (stageIndex < 0) return 0;
    return stageIndex > GameManager::kLastStage ? GameManager::kLastStage : stageIndex;
}

// Said once per stage index, so a caller stuck on a bad index does not flood the log.
void WarnStageOutOfRange(const char* what, int stageIndex) {
    // The key includes the function's name, so stage -1 is reported once for KillsBeforeStage and
    // once more for KillTargetOfStage.
    platform::Log::WarningOnce(fmt::format("GameManager.{}.{}", what, stageIndex),
                               fmt::format("{}: stage {} is outside 0 … {}; using the nearest stage", what,
                                           stageIndex, GameManager::kLastStage));
}

}  // namespace

// The maps repeat without an upper limit: stage 7 gives 7 % 5 = 2, "Arena". Negative stages become
// 0 first, because the cast to size_t would turn them into huge numbers.
std::string_view GameManager::MapNameOfStage(int stageIndex) {
    int s = stageIndex < 0 ? 0 : stageIndex;
    return nameMap[static_cast<size_t>(s) % nameMap.size()];
}

// Laps count from 1: stages 0 … 4 are lap 1 and stage 5 starts lap 2. Negative stages count as
// stage 0.
int GameManager::LapOfStage(int stageIndex) {
    int s = stageIndex < 0 ? 0 : stageIndex;
    return s / static_cast<int>(nameMap.size()) + 1;
}

// Sums the targets of all earlier stages. The loop includes entry s because that is the target of
// stage s - 1, so stage 2 gives 0 + 15 + 30 = 45 and stage 0 gives 0.
int GameManager::KillsBeforeStage(int stageIndex) {
    if (stageIndex != ClampStage(stageIndex)) WarnStageOutOfRange("KillsBeforeStage", stageIndex);
    int s = ClampStage(stageIndex);
    int kills = 0;
    for (int i = 0; i <= s; ++i) kills += DataKillStage[i];
    return kills;
}

// Stage 2 reads entry 3, which is 45. Added to KillsBeforeStage(2), also 45, this gives the 90
// kills that come before stage 3.
int GameManager::KillTargetOfStage(int stageIndex) {
    if (stageIndex != ClampStage(stageIndex)) WarnStageOutOfRange("KillTargetOfStage", stageIndex);
    return DataKillStage[ClampStage(stageIndex) + 1];
}

// Level 1 needs 25. Levels below 1 are treated as 1, which also keeps the subtraction from going
// negative before the cast, and levels past 47 keep the last value, 10000000. Unlike the stage
// lookups, this logs nothing.
float GameManager::ExpToLeaveLevel(int level) {
    if (level < 1) level = 1;
    size_t index = static_cast<size_t>(level - 1);
    return index < maxExpLevelHero.size() ? maxExpLevelHero[index] : maxExpLevelHero.back();
}

// The array is static, so the returned span stays valid after the call, and its entries hold the
// addresses of the live fields, so a read or write through them acts on the game's state directly.
// The names are separate text: renaming a field in code does not change them.
std::span<const GameManager::StoredInt> GameManager::StoredInts() {
    static const StoredInt fields[] = {
        {"key_sound", &key_sound},       {"key_music", &key_music},       {"key_stage", &key_stage},
        {"key_rate", &key_rate},         {"totalGem", &totalGem},         {"totalCoin", &totalCoin},
        {"totalReplay", &totalReplay},   {"coinStage", &coinStage},       {"killStage", &killStage},
        {"topCoinStage", &topCoinStage}, {"topKillStage", &topKillStage}, {"stage", &stage},
        {"tutorial", &tutorial},         {"idHeroLeader", &idHeroLeader}, {"unlockCoinBig", &unlockCoinBig},
        {"maxHeroBattle", &maxHeroBattle}, {"_saveDay", &_saveDay},
    };
    return fields;
}

// The arrays have different lengths, so a walker must take the length from each entry.
// listHeroBattle is a vector and appears in neither list, so code that walks both never meets it.
std::span<const GameManager::StoredIntArray> GameManager::StoredIntArrays() {
    static const StoredIntArray fields[] = {
        {"unlockHero", unlockHero},
        {"levelItemSupport", levelItemSupport},
        {"idBuffGamePlay", idBuffGamePlay},
        {"BonusDailyRewards", BonusDailyRewards},
    };
    return fields;
}

// Assigns in place, so the addresses handed out by StoredInts remain correct. The notification
// presenter is not touched: one that is installed stays installed after a reset.
void GameManager::ResetToDefaults() {
    key_sound = kDefaultSound;
    key_music = kDefaultMusic;
    key_stage = 0;
    key_rate = 0;
    totalGem = kStartGems;
    totalCoin = kStartCoins;
    topCoinStage = 0;
    topKillStage = 0;
    totalReplay = 0;
    coinStage = 0;
    killStage = 0;
    stage = 0;
    maxHeroBattle = kStartChainSize;
    tutorial = kTutorialNotPlayed;
    idHeroLeader = 0;
    unlockCoinBig = 0;
    _saveDay = 0;
    unlockHero = kStartUnlockedHeroes;
    levelItemSupport = kStartSupportLevels;
    idBuffGamePlay = {};
    BonusDailyRewards = {};
    listHeroBattle.clear();

    AllEnemies.clear();
    indexMain = 0;
    indexLoading = 0;
    tutorialNoSave = 0;
    isLandscape = 0;
    isMagnet = false;
    isWin = false;
    isMSGamePlay = false;
    speed = 0.f;
}

// Display is delegated to a callable installed from elsewhere, so this module needs no UI code.
// Until one is set the text goes to the log and `pointParent` is ignored.
void GameManager::ShowNotification(const std::string& textNoti, platform::Transform* pointParent) {
    if (notificationPresenter) {
        notificationPresenter(textNoti, pointParent);
        return;
    }
    platform::Log::Info("toast (no presenter installed yet): {}", textNoti);
}
