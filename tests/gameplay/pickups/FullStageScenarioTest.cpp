// The first whole round of the game: stage 0 with its real spawner, played headless by a simple
// steering loop (turn away from walls, enemies and the chain's own tail, head for the nearest drop)
// until the stage is won. The chain grows from hero food, power-ups fire, the kill target is
// reached, the win sequence runs and the win panel opens, and nothing logs an error.
#include "gameplay/pickups/PickupScene.h"

#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <cmath>
#include <limits>
#include <set>

using namespace pickup_test;

namespace {

// Grid directions by the arrow buttons' index: 0 up, 1 down, 2 right, 3 left.
const Vector2 kDirs[] = {{0.f, 1.f}, {0.f, -1.f}, {1.f, 0.f}, {-1.f, 0.f}};
constexpr int kReverse[] = {1, 0, 3, 2};
constexpr float kWallReach = 10.5f;  // where the leader touches a wall

int IndexOf(Vector2 d) {
    for (int i = 0; i < 4; ++i)
        if ((kDirs[i] - d).magnitude() < 1e-3f) return i;
    return 1;
}

// The loop's choice for the leader going `heading`: straight on or a quarter turn, whichever keeps
// clear of walls, enemies and the chain's own heroes and leads nearest to the closest drop.
int Choose(const SwipeHeroes& chain, int heading) {
    const Vector2 at = chain.Leader()->position();
    Vector2 target{};
    float best = std::numeric_limits<float>::max();
    for (const char* tag : kDropTags)
        for (GameObject* d : GameObject::FindGameObjectsWithTag(tag)) {
            Vector2 p = d->transform().position();
            if (std::abs(p.x) > 10.f || std::abs(p.y) > 10.f) continue;
            if (float dist = (p - at).magnitude(); dist < best) {
                best = dist;
                target = p;
            }
        }
    int choice = heading;
    float choiceScore = -std::numeric_limits<float>::max();
    for (int d = 0; d < 4; ++d) {
        if (d == kReverse[heading]) continue;
        const Vector2 dir = kDirs[d];
        float score = d == heading ? 0.5f : 0.f;
        // Room ahead before the wall.
        float room = dir.x > 0 ? kWallReach - at.x : dir.x < 0 ? kWallReach + at.x
                   : dir.y > 0 ? kWallReach - at.y : kWallReach + at.y;
        if (room < 2.2f) score -= 1000.f;
        for (float t = 0.5f; t <= 3.f; t += 0.5f) {
            Vector2 p = at + dir * t;
            for (const auto& e : GameManager::AllEnemies)
                if (e && (Vector2(e->transform().position()) - p).magnitude() < 1.7f) score -= 50.f;
            for (int i = 2; i < chain.Count(); ++i)
                if ((chain.listPart[static_cast<size_t>(i)]->position() - p).magnitude() < 1.1f) score -= 200.f;
        }
        if (best < std::numeric_limits<float>::max()) score -= (at + dir * 2.f - target).magnitude();
        if (score > choiceScore) {
            choiceScore = score;
            choice = d;
        }
    }
    return choice;
}

}  // namespace

TEST_F(PickupScene, AScriptedRoundOfStageZeroGrowsTheChainFiresPowerUpsAndIsWon) {
    platform::Random::InitState(2024);
    GameManager::stage = 0;
    Open({.tail = {}, .leader = 0});
    platform::Log::StartCapture();
    EventLog log({"MissionSystem", "EatHeroFood", "Win"});
    const int target = GameManager::KillTargetOfStage(0);
    int heading = 1;  // the chain starts going down
    int most = count();
    bool won = false;
    int winFrame = -1;
    swipe()->OnclickArrowMove(2);  // the first turn ends the opening "Ready"
    heading = IndexOf(Directions::VectorOf(swipe()->strDirOld).value_or(kDirs[heading]));
    for (int frame = 0; frame < 60 * 300 && !won; ++frame) {
        if (frame % 6 == 0 && !swipe()->isStop && !GameManager::isWin) {
            int d = Choose(*swipe(), heading);
            if (d != heading) {
                swipe()->OnclickArrowMove(d);
                heading = IndexOf(Directions::VectorOf(swipe()->strDirOld).value_or(kDirs[heading]));
            }
        }
        Step();
        most = std::max(most, count());
        ASSERT_FALSE(hud()->isLose) << "the leader died at frame " << frame;
        if (GameManager::isWin && winFrame < 0) winFrame = frame;
        won = GameObject::Find("systemWin") != nullptr;
    }
    std::vector<std::string> lines = platform::Log::StopCapture();
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
    ASSERT_TRUE(won) << "the win panel opened";
    ASSERT_GE(winFrame, 0);
    EXPECT_EQ(log.Count("Win"), 1) << "the last coin, not the drain, opened the panel";
    EXPECT_GE(hud()->countEnemiesDeath, target) << "the kill target of stage 0";
    EXPECT_TRUE(GameManager::isMagnet) << "the magnet stays on after the win";
    EXPECT_LE(CountTag("Coin") + CountTag("Coin5") + CountTag("Coin10"), 5)
        << "the win treasure's coins flew to the leader";
    EXPECT_GT(most, 1) << "the chain grew from hero food";
    EXPECT_GE(log.Count("EatHeroFood"), 1);
    std::set<int> powerUps;
    for (const auto& e : log.entries)
        if (e.key == "MissionSystem" && e.data >= 11 && e.data <= 17) powerUps.insert(e.data);
    EXPECT_FALSE(powerUps.empty()) << "a power-up was picked up";
}
