// Whole stages with their real spawner, for 90 seconds of game time, the chain steered round a
// square: every enemy the schedule promises appears, none leaves the walls, and the list of live
// enemies, the deaths heard and the spawner's own count agree in every frame. No error is logged.
#include "gameplay/enemies/EnemyScene.h"

#include "platform/input/Input.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace enemy_test;

namespace {

// Adds the serial of every enemy whose death is heard.
struct DeathSerials {
    std::set<unsigned long long>* seen;
    void OnKill(const EventParam& p) {
        if (const GameObject* o = p.data.holder()) seen->insert(o->serial());
    }
    explicit DeathSerials(std::set<unsigned long long>* s) : seen(s) {
        EventManager::RegisterListener(Events::EnemiesKiller, this, &DeathSerials::OnKill);
    }
    ~DeathSerials() { EventManager::RemoveListener(Events::EnemiesKiller, this, &DeathSerials::OnKill); }
};

struct StageRun {
    int stage;
    int turns;     // turns the schedule takes within 90 s
    int enemies;   // at least this many created (all of them when the stage's schedule ends)
};

}  // namespace

TEST_F(EnemyScene, NinetySecondsOfAStageKeepEveryEnemyInsideTheWallsAndEveryCountInStep) {
    const StageRun runs[] = {
        {0, 9, 15},   // 0.5 s, then every 4.4 s: all nine turns by 35.7 s
        {15, 45, 45}, // every 2 s: turns at 0.5, 2.5, … 88.5
    };
    const platform::KeyCode square[] = {platform::KeyCode::RightArrow, platform::KeyCode::UpArrow,
                                        platform::KeyCode::LeftArrow, platform::KeyCode::DownArrow};
    for (const StageRun& run : runs) {
        SCOPED_TRACE(run.stage);
        platform::Random::InitState(static_cast<uint64_t>(100 + run.stage));
        GameManager::stage = run.stage;
        Open({.tail = {1, 2, 3}});
        platform::Log::StartCapture();  // from here on: the start-up's own complaints are not ours
        EnemyKills kills;
        // Every enemy by its serial (addresses are reused once an enemy's memory is freed). An enemy
        // may die in the frame it is made (a hero's blast finds it by distance): it was listed all
        // the same, and its death is heard.
        std::set<unsigned long long> seen;
        DeathSerials deaths{&seen};
        const int frames = 90 * 60;
        for (int frame = 1; frame <= frames; ++frame) {
            if (frame % 90 == 0) platform::Input::QueueKeyPress(square[(frame / 90 - 1) % 4]);
            Step();
            int live = 0;
            for (const auto& o : GameManager::AllEnemies) {
                ASSERT_TRUE(o) << "a gone enemy in the list";
                seen.insert(o->serial());
                ++live;
                Vector2 p = o->transform().position();
                ASSERT_LE(std::abs(p.x), 11.f) << o->name << " left the field at frame " << frame;
                ASSERT_LE(std::abs(p.y), 11.f) << o->name << " left the field at frame " << frame;
            }
            int inScene = 0;
            for (GameObject* o : harness->engine().AllObjects(false))
                if (o->GetComponent<EnemiesController>()) ++inScene;
            ASSERT_EQ(live, inScene) << "the list holds every live enemy and only those";
            ASSERT_EQ(spawner()->countEnemies, live + static_cast<int>(kills.dead.size())) << "frame " << frame;
        }
        std::vector<std::string> lines = platform::Log::StopCapture();
        SpawnEnemiesController& s = *spawner();
        EXPECT_EQ(s.turnsTaken, run.turns);
        EXPECT_GE(s.countEnemies, run.enemies);
        if (run.stage == 0) {
            EXPECT_EQ(s.countEnemies, 15);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), s.countEnemies) << "every enemy created was in the list";
        EXPECT_EQ(s.countKilled, static_cast<int>(kills.dead.size()));
        EXPECT_GT(kills.dead.size(), 0u) << "the heroes and the contacts killed some";
        for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
    }
}
