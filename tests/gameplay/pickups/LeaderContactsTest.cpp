// What the chain's heroes do with what they touch: coins, hero food and power-ups (the leader
// alone collects them), armed enemies, and the end-of-stage coin check.
#include "gameplay/pickups/PickupScene.h"

#include "gameplay/pickups/HeroLossFlash.h"
#include "gameplay/pickups/HeroesTrigger.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace pickup_test;

namespace {

// Steps until the object is gone; false when it still lies there after two seconds.
template <class Harness> bool PickedUp(Harness& h, const platform::Ref<GameObject>& o) {
    // A Ref reads as false once its object is destroyed, so the pickup is seen by the item's
    // disappearance and not by its effect.
    return h.StepUntil([&] { return !o; }, 120);
}

}  // namespace

TEST_F(PickupScene, TheLeaderPicksUpCoinsForTheirCoinsAndHealWithTheTwinkle) {
    struct CoinCase {
        const char* path;
        int coins;
        int heal;
    } cases[] = {{"ItemDrop/Coin", 1, 2}, {"ItemDrop/Coin5", 5, 12}, {"ItemDrop/Coin10", 10, 18}};
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Starting at 7 shows that the coins are added to the total and not written over it, and
        // that opening the stage keeps what was there.
        GameManager::coinStage = 7;
        OpenQuiet({1}, 0);
        // A gap of 100 leaves room for the largest heal, 18, so the health limit cannot cut it
        // short.
        hero(0).currentHealth = hero(0).healthMax - 100.f;
        platform::Ref<GameObject> coin = &Drop(c.path, at(0))->gameObject();
        ASSERT_TRUE(PickedUp(*harness, coin));
        EXPECT_EQ(GameManager::coinStage, 7 + c.coins);
        EXPECT_FLOAT_EQ(hero(0).currentHealth, hero(0).healthMax - 100.f + static_cast<float>(c.heal));
        EXPECT_NE(hero(0).transform().Find("Effect_HitCoin"), nullptr) << "the twinkle on the leader";
        EXPECT_EQ(hero(0).transform().Find("Effect_Hp"), nullptr) << "a coin's heal shows no sparkles";
    }
    // A burst of coins: the twinkle still showing plays again, one object for them all.
    for (int i = 0; i < 3; ++i) {
        platform::Ref<GameObject> coin = &Drop("ItemDrop/Coin", at(0))->gameObject();
        ASSERT_TRUE(PickedUp(*harness, coin));
    }
    // The earlier twinkle must be reused: one object per coin would leave several showing after
    // three quick pickups.
    EXPECT_EQ(CountNamed("Effect_HitCoin"), 1);
}

TEST_F(PickupScene, ATailHeroPassesOverCoinsFoodAndPowerUpsAndLeavesThemLying) {
    // Places 1 and 2 are tail heroes, and the items go under the last one, away from the leader.
    OpenQuiet({1, 2}, 0);
    EventLog log({"MissionSystem", "Magnet", "EatHeroFood"});
    std::vector<platform::Ref<GameObject>> items;
    for (const char* path : {"ItemDrop/Coin", "ItemDrop/Magnet", "ItemDrop/HeroFood"})
        items.emplace_back(&Drop(path, at(2))->gameObject());
    StepSeconds(0.5f);
    for (const auto& item : items) EXPECT_TRUE(item);
    // Checks the events as well as the items, because a pickup could send its mission or effect
    // before the item disappears.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(GameManager::coinStage, 0);
    EXPECT_EQ(count(), 3);
}

TEST_F(PickupScene, APowerUpSendsItsMissionAndEventThenPopsAndFadesBeforeItIsGone) {
    struct PowerCase {
        const char* path;
        const char* event;
        int mission;
    } cases[] = {
        {"ItemDrop/Freeze", "FreezeAllEnemies", 17}, {"ItemDrop/Shield", "BuffShield", 16},
        {"ItemDrop/Treasures", "TreasuresDrop", 11}, {"ItemDrop/Bomb", "BombExplode", 15},
        {"ItemDrop/Attack", "BuffAtkSpeed", 13},     {"ItemDrop/Health", "BuffHp", 12},
        {"ItemDrop/Magnet", "Magnet", 14},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.path);
        OpenQuiet({}, 0);
        // A new log for each case listens to the mission and to this item's own event, so nothing
        // carries over from the case before.
        EventLog log({"MissionSystem", c.event});
        FoodDrop* item = Drop(c.path, at(0));
        platform::Ref<GameObject> object = &item->gameObject();
        // The graphic and the item are held by Refs because both are looked at while the item is
        // on its way out.
        platform::Ref<GameObject> graphic = item->graphicDrop[0];
        StepUntil([&] { return !log.entries.empty(); }, 60);
        // The wait ends with the first event, yet both must be there: mission and effect are sent
        // within the same step, in that order.
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].key, "MissionSystem");
        EXPECT_EQ(log.entries[0].data, c.mission);
        EXPECT_EQ(log.entries[1].key, c.event);
        ASSERT_TRUE(object) << "the pickup animation runs first";
        // The item outlives its pickup by the length of the animation. With the collider still on,
        // the leader could touch it again and fire the effect twice.
        EXPECT_FALSE(object->GetComponent<platform::Collider2D>()->enabled()) << "no second pickup";
        EXPECT_EQ(graphic->GetComponent<platform::SpriteRenderer>()->sortingOrder, 10);
        // Looks in twice over 0.3 s: at the halfway point the graphic is large and mostly faded
        // but the item still exists, and by the end it is gone.
        StepSeconds(0.15f);
        EXPECT_GT(graphic->transform().localScale().x, 1.5f);
        EXPECT_LT(graphic->GetComponent<platform::SpriteRenderer>()->color.a, 0.5f);
        StepSeconds(0.15f);
        EXPECT_FALSE(object) << "gone when its scale reached 2.5";
    }
}

TEST_F(PickupScene, HeroFoodAddsItsHeroAndAFullChainEatsItWithoutGrowing) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full chain" : "room in the chain");
        GameManager::unlockHero.fill(1);
        OpenQuiet({1, 2}, 5);
        // The limit includes the leader, so 3 is already full with two tail heroes, while 10
        // leaves room.
        GameManager::maxHeroBattle = full ? 3 : 10;
        EventLog log({"EatHeroFood"});
        // Fixes the hero this food will bring, so the event's data and the new hero's id can be
        // checked against 6.
        drops()->randomHr = 6;
        GameObject* food = drops()->InstanceItemDrop("ItemDrop/HeroFood", Vector3{at(0).x, at(0).y, 0.f}, true);
        // Raised by hand, as for a food that dropped in play, so that the pickup can be seen to
        // lower it again.
        drops()->isHaveHero = true;
        platform::Ref<GameObject> ref = food;
        ASSERT_TRUE(PickedUp(*harness, ref));
        ASSERT_EQ(log.entries.size(), 1u) << "sent either way";
        EXPECT_EQ(log.entries[0].data, 6);
        EXPECT_FALSE(drops()->isHaveHero);
        EXPECT_EQ(count(), full ? 3 : 4);
        // The new hero joins at the end, behind the leader and heroes 1 and 2, which is place 3.
        if (!full) EXPECT_EQ(hero(3).id, 6);
        // The run's list follows the chain: a food eaten by a full chain sends its event but adds
        // no id.
        EXPECT_EQ(GameManager::listHeroBattle, full ? (std::vector<int>{1, 2}) : (std::vector<int>{1, 2, 6}));
        if (!full) EXPECT_EQ(counterText(), "4/10");
    }
}

TEST_F(PickupScene, ATailHeroTouchingAnArmedEnemyChainKillsItAndTheMembersBehindAndDies) {
    OpenQuiet({1, 2}, 0);
    enemy_test::EnemyKills kills;
    auto chain = MakeChain({0, 0, 0}, {5.f, -5.f});
    PastFadeIn();
    // An enemy still fading in is not armed, and the touch would then prove nothing, so the test
    // stops here if it is not.
    ASSERT_TRUE(chain[1]->isTrigger);
    // The second member comes to the tail hero.
    chain[1]->movePart->SetPosition(at(2));
    Step(2);
    EXPECT_EQ(count(), 2) << "the tail hero died";
    // Of members 0, 1 and 2, the touched 1 and the following 2 die. On the heroes' side just the
    // one that touched is lost, taking the count from 3 to 2.
    EXPECT_EQ(kills.dead.size(), 2u) << "the touched member and the one behind it";
    EXPECT_FALSE(chain[0]->isDeath) << "the head ahead lives on";
    EXPECT_FALSE(hud()->isLose);
}

TEST_F(PickupScene, AfterTheKillTargetTheLastCoinNearTheCentreSendsWinAndAnEarlierOneDoesNot) {
    OpenQuiet({}, 0);
    EventLog log({"Win"});
    // Set by hand in place of reaching the kill target, which is what makes a coin pickup check
    // for the end of the stage.
    GameManager::isWin = true;
    platform::Ref<GameObject> first = &Drop("ItemDrop/Coin", at(0))->gameObject();
    // This coin is about 8.5 from the centre, inside the 20 that count, so it must hold back the
    // win. The one at (30, 30) is about 42 away and must not.
    platform::Ref<GameObject> other = &Drop("ItemDrop/Coin5", {6.f, 6.f})->gameObject();
    Drop("ItemDrop/Coin", {30.f, 30.f});  // beyond 20 of the centre: not counted
    ASSERT_TRUE(PickedUp(*harness, first));
    EXPECT_EQ(log.Count("Win"), 0) << "a coin still lies within 20 of the centre";
    // Brings the coin to the leader, since the chain is parked and will not go to it.
    other->transform().SetPosition({at(0).x, at(0).y, 0.f});
    ASSERT_TRUE(PickedUp(*harness, other));
    EXPECT_EQ(log.Count("Win"), 1) << "the last one: at once";
}

TEST_F(PickupScene, EveryLostHeroShowsTheDeathPuffWhereItWasAndTheCounterFollows) {
    OpenQuiet({1, 2, 3}, 0);
    // Taken before the death, because place 3 no longer exists afterwards and the puff has to be
    // compared with where the hero was.
    const Vector2 wasAt = at(3);
    hero(3).Death(false);
    Step();
    EXPECT_EQ(counterText(), "3/10");
    auto* flash = hud()->textTotalHero->GetComponent<HeroLossFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->flashing()) << "the counter pops and flashes";
    EXPECT_GT(hud()->textTotalHero->transform().localScale().x, 1.1f);
    // Half a second is longer than the flash, after which the counter must be back at its exact
    // normal scale, so repeated losses do not make it grow.
    StepSeconds(0.5f);
    EXPECT_FALSE(flash->flashing());
    EXPECT_FLOAT_EQ(hud()->textTotalHero->transform().localScale().x, 1.f);
    // Searches again on each call, so the same helper counts the puffs before and after the cut.
    auto puffs = [&] {
        std::vector<Vector2> p;
        for (GameObject* o : harness->engine().AllObjects(false))
            if (o->name == "Effect_Death") p.emplace_back(o->transform().position());
        return p;
    };
    ASSERT_EQ(puffs().size(), 1u);
    EXPECT_NEAR((puffs()[0] - wasAt).magnitude(), 0.f, 1e-3f);
    // Cutting at place 1 takes everything from there back. Two heroes leave, which adds two puffs
    // to the one still showing, and the leader alone remains.
    swipe()->RemoveListTail(&part(1));  // the leader bites hero 1: heroes 1 and 2 leave
    Step();
    EXPECT_EQ(puffs().size(), 3u) << "a cut-off hero leaves with the puff too";
    EXPECT_EQ(counterText(), "1/10");
}
