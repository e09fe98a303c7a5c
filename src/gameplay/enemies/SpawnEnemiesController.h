#pragma once
// Creates every enemy of a stage. A normal stage releases a fixed total N of enemies
// (DataSpawn[stage]: N, of which G chains of three, so N − 3G singles) one turn at a time on a
// timer: a turn is a single enemy or a chain of three, the first three turns always singles. The
// first turn comes 0.5 s after the stage starts, then one every max(2, 4.4 − 0.25 × stage) seconds
// until N enemies exist; deaths do not count against the schedule. The turns run in scaled game time,
// so a pause halts them. In the first-play tutorial (`tutorial` = 0) it creates the one tutorial
// dummy at (8.6, 2) and schedules nothing.
//
// Kinds are drawn uniformly from the stage's list (IdEnemiesSpawn); chains never contain kind 8
// (SkeletonArcher). Singles stand anywhere in −7 … 7, chains start in −6 … 6 as a column: the head
// at the bottom, each member `distanceEnemy` above the one before.
//
// It lives on the stage object next to UIGamePlay (the kill target `maxEnemies` is set here) and
// SetDataEnemies (the stat calculator).
#include "core/EventParam.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <vector>

class EnemiesController;
class SetDataEnemies;
class UIGamePlay;

class SpawnEnemiesController : public platform::Component {
public:
    static constexpr const char* kSpawn = "Spawn";
    static constexpr float kFirstTurn = 0.5f;
    static constexpr float kSlowestTurn = 4.4f;
    static constexpr float kTurnGainPerStage = 0.25f;
    static constexpr float kFastestTurn = 2.f;
    static constexpr int kForcedSingles = 3;
    static constexpr float kSingleRange = 7.f;
    static constexpr float kChainRange = 6.f;
    static constexpr int kNeverInChain = 8;        // SkeletonArcher
    static constexpr int kSingle = 0;
    static constexpr int kChain = 1;
    static constexpr float kTutorialX = 8.6f;
    static constexpr float kTutorialY = 2.f;

    int countTurn = 0;
    int countEnemies = 0;
    int crrStage = 0;
    float distanceEnemy = 1.4f;
    float timeSpawnEnemy = 4.f;
    platform::Ref<UIGamePlay> _UIGamePlay;  // configured (else the one on this object)
    std::vector<int> ListID;                // spawn kinds still available: kSingle, kChain
    std::vector<int> ListNumber;            // [0] singles still to come, [1] chains still to come
    std::vector<int> ListIdEnemiesSpawn;
    std::vector<int> ListIdEnemiesSpawnGroup;
    platform::Ref<::SetDataEnemies> setDataEne;
    int turnsTaken = 0;                     // every turn, forced single or not (for the state dump)
    int countKilled = 0;                    // "EnemiesKiller" heard in this stage (for the state dump)

    void Spawn();
    void SpawnSimple();
    void SpawnGroup();
    void SetDataEnemies(EnemiesController* eneCon, int idEne);
    void InstanceEnemyTutorial();

    // The kill target of the stage (the HUD's maxEnemies).
    int MaxEnemies() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void OnKill(const EventParam& param);
};
