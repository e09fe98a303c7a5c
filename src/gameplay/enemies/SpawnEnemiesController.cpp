/*
 * Fills a stage with enemies turn by turn. Awake settles the stage number and the kill target,
 * Start turns the stage's table row into quotas and kind lists, and Spawn then uses up one quota
 * per turn and books the next turn itself. `ListID` holds the turn kinds that can still be drawn,
 * `ListNumber` how many of each are left. SetDataEnemies gives the spawned enemies their stats for
 * the stage, and CalculatorSpeed on the head sets them walking. The tutorial takes a separate path
 * with a single dummy.
 */
#include "gameplay/enemies/SpawnEnemiesController.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SetDataEnemies.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemiesState.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/util/Random.h"

#include <algorithm>

using platform::GameObject;

void SpawnEnemiesController::Awake() {
    if (!_UIGamePlay) _UIGamePlay = GetComponent<UIGamePlay>();
    if (GameManager::tutorial == GameManager::kTutorialNotPlayed) return;
    // The clamp keeps the stage usable as an index into the tables read here and in Start.
    crrStage = std::clamp(GameManager::stage, 0, GameManager::kLastStage);
    if (_UIGamePlay) _UIGamePlay->maxEnemies = GameManager::DataSpawn[static_cast<size_t>(crrStage)][0];
    setDataEne = GetComponent<::SetDataEnemies>();
}

void SpawnEnemiesController::Start() {
    if (GameManager::tutorial == GameManager::kTutorialNotPlayed) {
        InstanceEnemyTutorial();
        return;
    }
    // Stage 4 waits 4.4 − 1 = 3.4 s between turns; for stage 10 the formula gives 1.9, which is
    // raised to 2.
    timeSpawnEnemy = std::max(kFastestTurn, kSlowestTurn - kTurnGainPerStage * static_cast<float>(crrStage));
    const auto& row = GameManager::DataSpawn[static_cast<size_t>(crrStage)];
    // The push order matters, since kSingle (0) and kChain (1) are used as indices into
    // `ListNumber`. A row of 20 enemies with 3 chains gives 20 − 9 = 11 singles.
    ListNumber.push_back(row[0] - 3 * row[1]);
    ListID.push_back(kSingle);
    ListNumber.push_back(row[1]);
    ListID.push_back(kChain);
    for (int id : GameManager::IdEnemiesSpawn[static_cast<size_t>(crrStage)]) {
        ListIdEnemiesSpawn.push_back(id);
        if (id != kNeverInChain) ListIdEnemiesSpawnGroup.push_back(id);
    }
    Invoke(kSpawn, kFirstTurn, [this] { Spawn(); });
}

void SpawnEnemiesController::OnEnable() { EventManager::RegisterListener(Events::EnemiesKiller, this, &SpawnEnemiesController::OnKill); }
void SpawnEnemiesController::OnDisable() { EventManager::RemoveListener(Events::EnemiesKiller, this, &SpawnEnemiesController::OnKill); }
void SpawnEnemiesController::OnKill(const EventParam&) { ++countKilled; }

// The dump of a run is written after the scene is gone: it shows the stage as it was now.
void SpawnEnemiesController::OnApplicationQuit() { EnemiesState::Snapshot(); }

// The stage's enemies end with the stage: nothing of them is left in the list of live enemies.
void SpawnEnemiesController::OnDestroy() { GameManager::AllEnemies.clear(); }

// Without a UIGamePlay the target is 0, so Spawn takes its first turn and books no other.
int SpawnEnemiesController::MaxEnemies() const { return _UIGamePlay ? _UIGamePlay->maxEnemies : 0; }

void SpawnEnemiesController::Spawn() {
    if (ListID.empty()) return;  // both quotas used up: the stage has all its enemies
    ++turnsTaken;
    // The draw is even between the kinds left, whatever their quotas: 11 singles and 3 chains are
    // equally likely on this turn.
    int kind = ListID[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(ListID.size())))];
    // True for `countTurn` 0, 1 and 2. The draw above is then overruled, and the turn is paid from
    // the singles' quota.
    if (countTurn <= kForcedSingles - 1) {
        ++countTurn;
        kind = kSingle;
    }
    if (kind == kChain) {
        // A used-up kind leaves `ListID` and can't be drawn again; `ListNumber` keeps its two
        // entries, so the indices stay valid.
        if (--ListNumber[kChain] <= 0) std::erase(ListID, kChain);
        SpawnGroup();
    } else {
        if (--ListNumber[kSingle] <= 0) std::erase(ListID, kSingle);
        SpawnSimple();
    }
    // Checked after the turn has been counted, so the turn that reaches the target books no
    // further one.
    if (countEnemies < MaxEnemies()) Invoke(kSpawn, timeSpawnEnemy, [this] { Spawn(); });
}

void SpawnEnemiesController::SpawnSimple() {
    if (ListIdEnemiesSpawn.empty()) return;
    int id = ListIdEnemiesSpawn[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(ListIdEnemiesSpawn.size())))];
    float x = platform::Random::Range(-kSingleRange, kSingleRange);
    float y = platform::Random::Range(-kSingleRange, kSingleRange);
    GameObject* enemy = EnemyTemplates::Instance(EnemyTemplates::HeadPath(id), platform::Vector3{x, y, 0.f});
    // A missing template is logged once; the turn still counts, so the stage's schedule ends.
    ++countEnemies;
    if (!enemy) return;
    SetDataEnemies(enemy->GetComponent<EnemiesController>(), id);
    // `crrSpeed` starts at 0, so the enemy would stand still without this call.
    if (auto* movement = enemy->GetComponent<MovementEnemies>()) movement->CalculatorSpeed();
}

void SpawnEnemiesController::SpawnGroup() {
    // Counted before anything can fail: a chain with a missing template still uses up its three
    // places, and the schedule can end.
    countEnemies += 3;
    if (ListIdEnemiesSpawnGroup.empty()) return;
    auto draw = [this] {
        return ListIdEnemiesSpawnGroup[static_cast<size_t>(
            platform::Random::Range(0, static_cast<int>(ListIdEnemiesSpawnGroup.size())))];
    };
    int idHead = draw();
    float x = platform::Random::Range(-kChainRange, kChainRange);
    float y = platform::Random::Range(-kChainRange, kChainRange);
    GameObject* head = EnemyTemplates::Instance(EnemyTemplates::HeadPath(idHead), platform::Vector3{x, y, 0.f});
    if (!head) return;
    SetDataEnemies(head->GetComponent<EnemiesController>(), idHead);
    auto* movement = head->GetComponent<MovementEnemies>();
    if (!movement) return;
    for (int i = 0; i < 2; ++i) {
        int id = draw();
        // The head must already be in its own list, from the template or from
        // MovementEnemies::Awake; otherwise no tail is added.
        MovePart* last = movement->listPart.empty() ? nullptr : movement->listPart.back().get();
        if (!last) break;
        // Measured from the last member, so a head at y = 2 gets tails at 3.4 and 4.8. The column
        // trails behind the head, whose first leg goes down. If a tail's template is missing, the
        // next tail takes its place.
        platform::Vector2 at = last->position();
        GameObject* tail = EnemyTemplates::Instance(EnemyTemplates::TailPath(id),
                                                    platform::Vector3{at.x, at.y + distanceEnemy, 0.f});
        if (!tail) continue;
        auto* enemy = tail->GetComponent<EnemiesController>();
        if (enemy) enemy->SetMovementEnemies(movement);
        SetDataEnemies(enemy, id);
        if (auto* part = tail->GetComponent<MovePart>()) movement->listPart.emplace_back(part);
    }
    // Called once the tails are in the list, so that the average covers them.
    movement->CalculatorSpeed();
}

// The calculator is shared: SetDataInfo fills its sums for one kind and level, and they must be
// read before the next enemy's call. The leading `::` picks the class, which this method's name
// hides.
void SpawnEnemiesController::SetDataEnemies(EnemiesController* eneCon, int idEne) {
    if (!eneCon || !setDataEne) return;
    int level = GameManager::DataGrowEnemies[static_cast<size_t>(crrStage)];
    ::SetDataEnemies& calc = *setDataEne;
    calc.SetDataInfo(idEne, level);
    eneCon->SetData(calc.sumHp, calc.sumAtk, calc.sumArmor, calc.timeAtk, calc.radius, calc.distance);
}

// The dummy gets no stats from the calculator, which Awake doesn't look up in the tutorial; only
// its walking speed is set.
void SpawnEnemiesController::InstanceEnemyTutorial() {
    GameObject* dummy = EnemyTemplates::Instance(EnemyTemplates::kTutorial, platform::Vector3{kTutorialX, kTutorialY, 0.f});
    if (!dummy) return;
    if (auto* movement = dummy->GetComponent<MovementEnemies>()) movement->CalculatorSpeed();
}
