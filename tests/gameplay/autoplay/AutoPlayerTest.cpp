// The bot on the real stage, headless: every turn it asks for through the player's steering request
// is one the chain takes, and with nothing to fight it steers a full chain of ten round the walled
// field for minutes without meeting a wall or its own tail.
#include "gameplay/autoplay/AutoPlayer.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/StageScene.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {

using platform::Vector2;
using stage_test::KillLog;
using stage_test::StageScene;
using stage_test::StageSetup;

class AutoPlayerScene : public StageScene {
protected:
    AutoPlayer* AddBot(BotStrength strength) {
        auto* bot = swipe()->gameObject().AddComponent<AutoPlayer>();
        bot->Configure(AutoPlayer::Mode::Bot, strength, 3);
        bot->onRequest = [this](const ReplayRequest& r) { requests.push_back(r); };
        return bot;
    }
    void WithoutEnemies() {
        if (auto* spawner = harness->engine().FindObjectOfType<SpawnEnemiesController>()) spawner->CancelInvoke();
    }
    std::vector<ReplayRequest> requests;
};

TEST_F(AutoPlayerScene, AFullChainRoamsTheEmptyFieldForThreeMinutesUnharmed) {
    Open({.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9}, .maxHeroes = 10});
    WithoutEnemies();
    AddBot(BotStrength::Good);
    KillLog cut;
    size_t checked = 0;
    for (int frame = 0; frame < 60 * 180; ++frame) {
        Step();
        // Each turn asked for is taken at once: a quarter turn, never dropped.
        for (; checked < requests.size(); ++checked) {
            if (requests[checked].kind == ReplayRequest::Kind::Turn) {
                ASSERT_EQ(swipe()->strDirOld, requests[checked].direction) << "request " << checked << " was refused";
            }
        }
        ASSERT_FALSE(hud()->isLose) << "the leader died at frame " << frame << " at " << at(0).x << "," << at(0).y;
    }
    EXPECT_EQ(count(), 10) << "the chain was bitten";
    EXPECT_TRUE(cut.ids.empty());
    EXPECT_GT(requests.size(), 30u);  // it did steer: 720 units of way on a field 22 across
}

TEST_F(AutoPlayerScene, GoesForADropLyingBesideItsWay) {
    // The chain starts down the middle; a drop (any object with a drop's tag) lies four units to
    // the side. The good bot reaches it; the poor one does not look.
    for (BotStrength strength : {BotStrength::Good, BotStrength::Poor}) {
        Open({.tail = {1, 2}, .maxHeroes = 10});  // room in the chain: hero food is worth a detour
        WithoutEnemies();
        const Vector2 start = at(0);
        platform::GameObject* food = platform::GameObject::Create("drop");
        food->tag = "HeroFood";
        food->transform().SetLocalPosition({start.x + 4.f, start.y - 3.f, 0.f});
        AddBot(strength);
        float nearest = 100.f;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            Step();
            nearest = std::min(nearest, Vector2::Distance(at(0), {start.x + 4.f, start.y - 3.f}));
        }
        if (strength == BotStrength::Good) EXPECT_LT(nearest, 0.8f) << "the good bot passed it by";
        else EXPECT_GT(nearest, 1.5f) << "the poor bot is not meant to look for drops";
    }
}

}  // namespace
