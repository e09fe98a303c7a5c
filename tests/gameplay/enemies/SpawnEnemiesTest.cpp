// The spawner's schedule: how many enemies, singles or chains, when, of which kinds; the tutorial's
// one dummy; and a missing template, which costs only its own enemy.
#include "gameplay/enemies/EnemyScene.h"

#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cmath>

using namespace enemy_test;

namespace {

// Empty references are skipped before they are followed; each live entry is expected to have an
// EnemiesController.
int LiveOfKind(int id) {
    int n = 0;
    for (const auto& o : GameManager::AllEnemies)
        if (o && o->GetComponent<EnemiesController>()->idEnemy == id) ++n;
    return n;
}

}  // namespace

// The turns are seen from outside: whenever countEnemies changes between two frames, the
// difference is the size of that turn. Six turns of 1 and three turns of 3 give 9 turns and 15
// enemies, and three seeds show that the totals do not depend on the order drawn.
TEST_F(EnemyScene, StageZeroReleasesFifteenEnemiesSixSinglesAndThreeChainsInNineTurnsOnItsTimer) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        platform::Random::InitState(seed);
        // Open is used instead of OpenQuiet, which would cancel the very timer under test.
        Open({.tail = {}, .speed = 0.f});
        ParkChain(kParked);
        SpawnEnemiesController& s = *spawner();
        EXPECT_EQ(hud()->maxEnemies, 15);
        EXPECT_FLOAT_EQ(s.timeSpawnEnemy, 4.4f);
        std::vector<int> sizes;  // enemies created by each turn
        std::vector<float> times;
        float t = harness->deltaTime();  // Open ran one frame
        int created = 0;
        // The ninth turn comes at about 0.5 + 8 × 4.4 = 35.7 s. Running on to 50 s leaves time for
        // three more, so a schedule that failed to stop would show.
        for (int frame = 0; frame < 60 * 50; ++frame) {
            Step();
            t += harness->deltaTime();
            if (s.countEnemies != created) {
                sizes.push_back(s.countEnemies - created);
                times.push_back(t);
                created = s.countEnemies;
            }
        }
        // This has to stop the test on failure, since the checks below index into sizes and times.
        ASSERT_EQ(sizes.size(), 9u);
        EXPECT_EQ(s.turnsTaken, 9);
        EXPECT_EQ(created, 15);
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 1), 6);
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 3), 3);
        // Only turns that created something are recorded, so a sum of 3 over three entries means
        // one each.
        EXPECT_EQ(sizes[0] + sizes[1] + sizes[2], 3) << "the first three turns are singles";
        EXPECT_NEAR(times[0], 0.5f, 0.02f);
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 4.4f, 0.02f) << i;
        EXPECT_EQ(s.ListNumber, (std::vector<int>{0, 0}));
        EXPECT_TRUE(s.ListID.empty());
        EXPECT_FALSE(s.IsInvoking(SpawnEnemiesController::kSpawn)) << "spawning is over";
    }
}

// Both cases need exactly four turns, so the quotas must be empty after the loop. The order is
// drawn, so sizes such as 1, 3, 1, 1 are sorted before they are compared.
TEST_F(EnemyScene, WhenOneQuotaRunsOutTheRemainingTurnsAreOfTheOtherKind) {
    struct Case {
        const char* what;
        int singles, chains;
        std::vector<int> expected;  // created per turn, in order, except that the order is drawn
    };
    const Case cases[] = {
        {"chains first used up", 3, 1, {1, 1, 1, 3}},
        {"singles first used up", 1, 3, {1, 3, 3, 3}},
    };
    for (const Case& c : cases)
        for (uint64_t seed : {4u, 5u, 6u, 7u}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(seed);
            OpenQuiet();
            platform::Random::InitState(seed);
            SpawnEnemiesController& s = *spawner();
            // The opening turns are forced to be singles; skipping them leaves each turn free to
            // draw either kind while both quotas last.
            s.countTurn = SpawnEnemiesController::kForcedSingles;  // past the forced singles
            // The two lists belong together: the first number is the quota of singles and the
            // second that of chains.
            s.ListNumber = {c.singles, c.chains};
            s.ListID = {SpawnEnemiesController::kSingle, SpawnEnemiesController::kChain};
            std::vector<int> sizes;
            for (int turn = 0; turn < 4; ++turn) {
                int before = s.countEnemies;
                s.Spawn();
                // Takes back any turn that Spawn has scheduled to follow, so only the four calls
                // made here count.
                s.CancelInvoke(SpawnEnemiesController::kSpawn);
                sizes.push_back(s.countEnemies - before);
            }
            std::vector<int> sorted = sizes;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, c.expected) << "each quota is spent exactly, never past 0";
            EXPECT_TRUE(s.ListID.empty());
        }
}

TEST_F(EnemyScene, TheArcherNeverJoinsAChainButComesAsASingle) {
    OpenQuiet({}, 3);  // stage 3's kinds: 1, 5, 6, 7, 8
    SpawnEnemiesController& s = *spawner();
    // The lists are compared first, because the counts below mean little if the archer is not
    // among this stage's kinds to begin with.
    ASSERT_EQ(s.ListIdEnemiesSpawn, (std::vector<int>{1, 5, 6, 7, 8}));
    ASSERT_EQ(s.ListIdEnemiesSpawnGroup, (std::vector<int>{1, 5, 6, 7}));
    platform::Random::InitState(11);
    // Twenty chains of three give the 60 enemies expected below, and the 40 singles bring the
    // counter to 100.
    for (int i = 0; i < 20; ++i) s.SpawnGroup();
    EXPECT_EQ(LiveOfKind(8), 0) << "no archer heads or joins a chain";
    EXPECT_EQ(GameManager::AllEnemies.size(), 60u);
    for (int i = 0; i < 40; ++i) s.SpawnSimple();
    EXPECT_GT(LiveOfKind(8), 0) << "a single may be an archer";
    // No frame has run, so these are still the places where the enemies were created. Heads and
    // singles stay within 7 of the centre; the third member of a chain stands 2 × 1.4 higher, so y
    // may reach 9.8.
    for (const auto& o : GameManager::AllEnemies) {
        Vector2 p = o->transform().position();
        EXPECT_LE(std::abs(p.x), 7.f);
        EXPECT_LE(std::abs(p.y), 7.f + 2.f * 1.4f) << "a chain's column rises 2.8 above its head";
    }
    EXPECT_EQ(s.countEnemies, 100);
}

TEST_F(EnemyScene, TheTutorialStageHasExactlyItsDummyAndNoTurns) {
    // Set before Open, so the stage already starts as a tutorial.
    GameManager::tutorial = GameManager::kTutorialNotPlayed;
    Open({.tail = {}, .speed = 0.f});
    ParkChain(kParked);
    // On the ordinary first stage, turns would fall at about 0.5, 4.9 and 9.3 s, so twelve seconds
    // would reveal a spawner that was still running.
    StepSeconds(12.f);
    ASSERT_EQ(GameManager::AllEnemies.size(), 1u);
    GameObject* dummy = GameManager::AllEnemies[0].get();
    EXPECT_EQ(dummy->name, "Monster_Tutorial");
    EXPECT_EQ(Vector2(dummy->transform().position()), Vector2(8.6f, 2.f)) << "it stands where it was put";
    EXPECT_EQ(spawner()->countEnemies, 0) << "not counted";
    EXPECT_EQ(spawner()->turnsTaken, 0);
    EXPECT_FALSE(spawner()->IsInvoking(SpawnEnemiesController::kSpawn));
    EXPECT_EQ(hud()->maxEnemies, 10) << "the HUD keeps its own target";
    auto* enemy = dummy->GetComponent<EnemiesController>();
    EXPECT_EQ(enemy->healthMax, 0.f);
    EnemyKills kills;
    enemy->get_hit(1.f);
    EXPECT_EQ(kills.dead.size(), 1u) << "no health of its own: the first hit ends it";
    // The dummy leaves the list within the hit itself, with no frame in between.
    EXPECT_TRUE(GameManager::AllEnemies.empty());
}

// The three calls ask for the same missing head, so one logged line proves that the repeats stay
// silent. The counter still rises by 1, 1 and 3, which gives the 5 checked below; if it stood
// still, the stage could never reach its total.
TEST_F(EnemyScene, AMissingTemplateIsLoggedOnceAndTheStageGoesOnWithoutIt) {
    OpenQuiet();
    SpawnEnemiesController& s = *spawner();
    s.ListIdEnemiesSpawn = {42};  // a kind no template exists for
    s.ListIdEnemiesSpawnGroup = {42};
    platform::Log::StartCapture();
    s.SpawnSimple();
    s.SpawnSimple();
    s.SpawnGroup();
    std::vector<std::string> lines = platform::Log::StopCapture();
    int errors = 0;
    for (const std::string& line : lines)
        if (line.rfind("[error]", 0) == 0) {
            ++errors;
            EXPECT_NE(line.find("'Enemies/Monster_#42'"), std::string::npos) << line;
        }
    EXPECT_EQ(errors, 1) << "once, with its path";
    EXPECT_TRUE(GameManager::AllEnemies.empty()) << "nothing created";
    EXPECT_EQ(s.countEnemies, 5) << "the turns still count, so the schedule still ends";
    // A few frames more, to show that the stage runs on with none of those enemies in it.
    Step(5);
}

// Every path the stage tables and the kind names can ask for resolves to a template, so a missing
// one is caught here and not by a player.
TEST_F(EnemyScene, EveryTemplateAStageCanAskForExists) {
    // Two sources are joined: the paths the templates list themselves, and those built from the
    // stage tables. A path may occur several times, which only repeats its check.
    std::vector<std::string> wanted = EnemyTemplates::AllPaths();
    for (const auto& kinds : GameManager::IdEnemiesSpawn)
        for (int id : kinds) {
            wanted.push_back(EnemyTemplates::HeadPath(id));
            // The kind that never joins a chain needs no tail template, so none is asked for.
            if (id != SpawnEnemiesController::kNeverInChain) wanted.push_back(EnemyTemplates::TailPath(id));
        }
    OpenQuiet();
    for (const std::string& path : wanted) {
        SCOPED_TRACE(path);
        // Must stop the test on failure, because the object created next is used without a null
        // check.
        ASSERT_TRUE(platform::Resources::Has(path));
        GameObject* o = platform::Resources::Instantiate(path, platform::Vector3{});
        // Only a kind that attacks names an attack object, so effAttack is left alone for the
        // others.
        if (auto* e = o->GetComponent<EnemiesController>(); e && e->isAtk) {
            EXPECT_TRUE(platform::Resources::Has(e->effAttack)) << e->effAttack;
            GameObject* shot = platform::Resources::Instantiate(e->effAttack, platform::Vector3{});
            // An attack object need not carry a BulletEnemiesController, and only one that
            // explodes has a burst path to look up.
            if (auto* b = shot->GetComponent<BulletEnemiesController>(); b && b->isExplode)
                EXPECT_TRUE(platform::Resources::Has(b->Eff)) << b->Eff;
            // Both objects are destroyed before the next path, so they do not build up over the
            // whole list.
            platform::Destroy(shot);
        }
        platform::Destroy(o);
    }
}
