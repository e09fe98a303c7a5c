/*
 * Drives trigger contacts from end to end: objects are placed, teleported, reshaped, re-parented
 * or taken out of play, the Harness is stepped, and the names gathered by Enters are compared with
 * the contacts that should have begun. Contacts are found during a step, so a change needs one
 * before its enters are read, while Physics2D queries may be asked right after it. A contact needs
 * a body on at least one side, two shapes not on the same body, and layers that may meet; both
 * objects then hear of it once until it ends. The last test checks these rules against a
 * brute-force model.
 */
#include "platform/physics/PhysicsTestScene.h"

#include "platform/app/Harness.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace physics_test;

TEST(TriggerContact, EnterRunsOncePerBeginningOverlapAfterTeleportsAndLongStills) {
    struct Case {
        const char* name;
        bool moverHasBody;
        bool targetHasBody;
        float stillSeconds;  // standing apart before the teleport (a sleeping body would miss it)
        bool touches;
    };
    // A body on either side is enough for a contact, so the rows swap which side has it and which
    // side moves. Only the row with no body at all expects silence.
    const Case cases[] = {
        {"body moves onto static", true, false, 0.f, true},
        {"static moves onto body", false, true, 0.f, true},
        {"body moves onto static after a long still", true, false, 5.f, true},
        {"static moves onto a body that stood still", false, true, 5.f, true},
        {"body moves onto body", true, true, 3.f, true},
        {"static moves onto static", false, false, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* mover = MakeCircle("mover", 0.5f, {.at = {0.f, 0.f}, .rigidbody = c.moverHasBody});
        GameObject* target = MakeBox("target", {1.f, 1.f}, {.at = {10.f, 0.f}, .rigidbody = c.targetHasBody});
        h.Step();
        h.StepSeconds(c.stillSeconds);
        EXPECT_EQ(Enters(mover).count(), 0);

        // The box spans 9.5 to 10.5 in x and -0.5 to 0.5 in y. The circle's centre is 0.1 off its
        // right face and level with it, well within the radius of 0.5.
        Teleport(mover, {10.6f, 0.3f});
        h.Step();
        int once = c.touches ? 1 : 0;
        EXPECT_EQ(Enters(mover).count(), once);
        EXPECT_EQ(Enters(target).count(), once);
        if (c.touches) {
            EXPECT_EQ(Enters(mover).others[0], "target");
            EXPECT_EQ(Enters(target).others[0], "mover");
        }

        h.StepSeconds(4.f);  // overlapping all along: no second enter
        EXPECT_EQ(Enters(mover).count(), once);

        Teleport(mover, {20.f, 0.f});
        // This step, with the shapes apart, is what ends the first contact. Without it the mover
        // would go from one overlapping place to another, and no second enter would be due.
        h.Step();
        Teleport(mover, {9.5f, -0.5f});
        h.Step();
        // Both earlier enters are still in the record, so the count is a running total: 2 for
        // touching rows, 0 for the static pair.
        EXPECT_EQ(Enters(mover).count(), 2 * once);
        EXPECT_EQ(Enters(target).count(), 2 * once);
    }
}

TEST(TriggerContact, ObjectsCreatedOverlappingMeetOnceAndNotAgainWhileStill) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    // The centres are 0.6 apart and the radii add up to 0.75, so the two overlap from the start
    // and the contact has to begin without any movement.
    GameObject* coin = MakeCircle("coin", 0.25f, {.at = {0.6f, 0.f}});
    harness.StepSeconds(6.f);
    EXPECT_EQ(Enters(hero).others, std::vector<std::string>{"coin"});
    EXPECT_EQ(Enters(coin).others, std::vector<std::string>{"hero"});
}

TEST(TriggerContact, ReshapingKeepsAContactAndGrowingIntoOneBeginsIt) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    GameObject* coin = MakeCircle("coin", 0.25f, {.at = {0.6f, 0.f}});
    GameObject* gem = MakeBox("gem", {0.5f, 0.5f}, {.at = {-2.f, 0.f}});
    harness.Step();
    ASSERT_EQ(Enters(hero).others, std::vector<std::string>{"coin"});

    hero->GetComponent<CircleCollider2D>()->SetRadius(0.6f);  // still touching the coin: no new enter
    // Both shapes change size in the same frame: the radii are now 0.6 and 0.25 * 1.5 = 0.375,
    // together 0.975 against a distance of 0.6. The contact must outlive the change on both sides.
    coin->transform().SetLocalScale({1.5f, 1.5f, 1.f});
    harness.Step(2);
    EXPECT_EQ(Enters(hero).count(), 1);

    // The gem's near face is at x = -1.75, so the old radius of 0.6 was far short of it. The coin
    // is still overlapped and must not be listed again.
    hero->transform().SetLocalScale({3.f, 1.f, 1.f});  // a circle grows by its larger scale: 1.8 reaches the gem
    harness.Step();
    EXPECT_EQ(Enters(hero).others, (std::vector<std::string>{"coin", "gem"}));
    EXPECT_EQ(Enters(gem).count(), 1);
}

TEST(TriggerContact, TimeScaleZeroFindsContactsOfTeleportsButMovesNothing) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    GameObject* wall = MakeBox("wall", {1.f, 4.f}, {.at = {5.f, 0.f}});
    harness.Step();
    hero->GetComponent<Rigidbody2D>()->SetVelocity({3.f, 0.f});
    Time::timeScale = 0.f;
    // The wall's left face is at x = 4.5 and the circle reaches 4.2 + 0.5 = 4.7, so they overlap.
    // Three steps follow to show that the contact is found with time halted and is not repeated.
    Teleport(hero, {4.2f, 1.f});
    harness.Step(3);
    EXPECT_EQ(Enters(hero).others, std::vector<std::string>{"wall"});
    EXPECT_EQ(Enters(wall).count(), 1);
    EXPECT_FLOAT_EQ(hero->transform().position().x, 4.2f);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 1.f);

    Time::timeScale = 1.f;
    // One frame at speed 3 moves the hero by about 0.05, which leaves it inside the wall, so the
    // enter count has to stay at 1.
    harness.Step();
    EXPECT_GT(hero->transform().position().x, 4.2f);  // the velocity was kept
    EXPECT_EQ(Enters(hero).count(), 1);
}

TEST(TriggerContact, CollidersOutOfPlayTakePartInNothingAndComeBackWhenRestored) {
    // Each row takes the target out of play through take and, where it can, brings it back through
    // restore. Both get the target and its parent, since one row acts on the parent alone.
    struct Way {
        const char* name;
        std::function<void(GameObject* target, GameObject* holder)> take;
        std::function<void(GameObject* target, GameObject* holder)> restore;  // empty: no way back
    };
    const Way ways[] = {
        {"collider disabled", [](GameObject* t, GameObject*) { t->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* t, GameObject*) { t->GetComponent<Collider2D>()->SetEnabled(true); }},
        {"object inactive", [](GameObject* t, GameObject*) { t->SetActive(false); },
         [](GameObject* t, GameObject*) { t->SetActive(true); }},
        {"parent inactive", [](GameObject*, GameObject* p) { p->SetActive(false); },
         [](GameObject*, GameObject* p) { p->SetActive(true); }},
        {"collider destroyed", [](GameObject* t, GameObject*) { Destroy(t->GetComponent<Collider2D>()); }, nullptr},
        {"object destroyed", [](GameObject* t, GameObject*) { Destroy(t); }, nullptr},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Harness h;
        GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
        GameObject* holder = GameObject::Create("holder");
        GameObject* target =
            MakeCircle("target", 0.5f, {.at = {5.f, 0.f}, .layer = "Enemy", .parent = &holder->transform()});
        // The hero ends up standing almost on top of the target, so the queries are limited to the
        // target's layer; otherwise they could find the hero and hide a target that is wrongly
        // present or missing.
        const int enemies = LayerMask::GetMask({"Enemy"});
        h.Step();
        way.take(target, holder);
        // The centres would be 0.2 apart with radii of 0.5 each, so only the target being out of
        // play keeps the contact from beginning.
        Teleport(hero, {5.2f, 0.f});
        h.Step(3);
        EXPECT_EQ(Enters(hero).count(), 0);
        EXPECT_EQ(Physics2D::OverlapCircle({5.f, 0.f}, 0.1f, enemies), nullptr);
        EXPECT_FALSE(Physics2D::Raycast({5.f, 5.f}, Vector2::down(), 10.f, enemies));
        EXPECT_FALSE(Physics2D::CircleCast({5.f, -3.f}, 0.2f, Vector2::up(), 10.f, enemies));
        // The destroyed rows have to stop here: their target pointer must not be used after the
        // steps above. A std::function made from nullptr is empty and tests false.
        if (!way.restore) continue;
        way.restore(target, holder);
        // Asked before any step: a restored collider has to be visible to queries at once, while
        // its contact waits for the step below.
        EXPECT_NE(Physics2D::OverlapCircle({5.f, 0.f}, 0.1f, enemies), nullptr);
        EXPECT_TRUE(Physics2D::Raycast({5.f, 5.f}, Vector2::down(), 10.f, enemies));
        h.Step();
        // The hero has not moved since the teleport, so the contact begins purely because the
        // collider came back under it.
        EXPECT_EQ(Enters(hero).others, std::vector<std::string>{"target"});
    }
}

TEST(TriggerContact, TakingCollidersOutOfPlayInsideTheHandlerIsSafe) {
    // One body meets three targets in the same step, and its handler does something drastic. No one
    // may hear of a collider that is already out of play, and nothing may crash (ASan build).
    struct Case {
        const char* name;
        std::function<void(Component& self, Collider2D& other)> act;
        int handlerHears;     // contacts the drastic handler is told of
        int targetsInPlay;    // targets whose collider still takes part afterwards
        bool bombInPlay;
    };
    // Acting on the other side leaves the bomb in play, so it hears of all 3 targets and takes out
    // each one. Acting on itself takes the bomb out during the first call, so the 2 contacts still
    // waiting must be dropped and all 3 targets stay.
    const Case cases[] = {
        {"destroys the other object", [](Component&, Collider2D& o) { Destroy(&o.gameObject()); }, 3, 0, true},
        {"destroys the other collider", [](Component&, Collider2D& o) { Destroy(&o); }, 3, 0, true},
        {"disables the other collider", [](Component&, Collider2D& o) { o.SetEnabled(false); }, 3, 0, true},
        {"destroys itself", [](Component& s, Collider2D&) { Destroy(&s.gameObject()); }, 1, 3, false},
        {"deactivates itself", [](Component& s, Collider2D&) { s.gameObject().SetActive(false); }, 1, 3, false},
    };
    struct Drastic : Component {
        std::function<void(Component&, Collider2D&)> act;
        // Points to a counter in the test's own frame, because the component may be gone by the
        // time the count is read.
        int* hears = nullptr;
        void OnTriggerEnter2D(Collider2D& other) override {
            // Counted before act runs, since act may destroy or deactivate the object this
            // component sits on.
            ++*hears;
            act(*this, other);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Held as Ref because some rows destroy the targets; the loop below relies on a destroyed
        // one testing false, which a plain pointer would not do.
        std::vector<Ref<GameObject>> targets;
        for (int i = 0; i < 3; ++i)
            targets.emplace_back(MakeCircle("target" + std::to_string(i), 0.5f, {.at = {10.f + 0.3f * i, 0.f}}));
        int hears = 0;
        Ref<GameObject> bomb = MakeCircle("bomb", 1.f, {.at = {0.f, 0.f}, .rigidbody = true});
        auto* drastic = bomb->AddComponent<Drastic>();
        drastic->act = c.act;
        drastic->hears = &hears;
        h.Step();
        Teleport(bomb.get(), {10.3f, 0.f});
        h.Step(2);  // the end of the first frame frees what was destroyed

        int inPlay = 0, targetsHeard = 0;
        for (const Ref<GameObject>& t : targets) {
            // A destroyed target takes its record with it, so targetsHeard can miss enters that
            // did happen. That is why it is checked below as an upper limit and not as an exact
            // number.
            if (!t) continue;
            targetsHeard += Enters(t.get()).count();
            if (auto* collider = t->GetComponent<Collider2D>(); collider && collider->isActiveAndEnabled()) ++inPlay;
        }
        EXPECT_EQ(hears, c.handlerHears);
        EXPECT_LE(targetsHeard, c.handlerHears) << "a target hears of the bomb only while both are in play";
        EXPECT_EQ(inPlay, c.targetsInPlay);
        EXPECT_EQ(bomb && bomb->activeInHierarchy(), c.bombInPlay);
        // The world's own count must agree with what the objects say, so a collider that was
        // disabled or destroyed cannot linger there. Destroying the targets gives 0 + 1 = 1,
        // destroying the bomb gives 3 + 0 = 3.
        EXPECT_EQ(Engine::Current().Module<PhysicsWorld>().colliderCount(), inPlay + (c.bombInPlay ? 1 : 0));
    }
}

TEST(TriggerContact, CollidersOnAChildMoveWithTheParentsBodyAndNeverTouchEachOther) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    // The sword covers y from 0 to 2 and the hero's circle reaches up to 0.5, so they do overlap;
    // only their shared body keeps them from making a contact.
    GameObject* sword = MakeBox("sword", {0.5f, 2.f}, {.at = {0.f, 1.f}, .parent = &hero->transform()});
    GameObject* enemy = MakeCircle("enemy", 0.5f, {.at = {3.f, 3.f}});
    harness.Step();
    EXPECT_EQ(sword->GetComponent<Collider2D>()->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Enters(hero).count(), 0) << "hero and sword share a body";

    // The sword is carried along to y 1 to 3 and the enemy's lowest point is 2.5, so they overlap,
    // while the hero's top is at 1.5. The enter belongs to the object holding the collider, not to
    // the one holding the body.
    Teleport(hero, {3.f, 1.f});  // the sword now reaches the enemy, the hero itself does not
    harness.Step();
    EXPECT_EQ(Enters(sword).others, std::vector<std::string>{"enemy"});
    EXPECT_EQ(Enters(hero).count(), 0);
    EXPECT_EQ(Enters(enemy).others, std::vector<std::string>{"sword"});
}

TEST(TriggerContact, ABodyAddedOrRemovedLaterTakesItsCollidersAlong) {
    Harness harness;
    GameObject* thing = MakeCircle("thing", 0.5f, {.at = {0.f, 0.f}});
    // The wall spans x from 0 to 1 and the circle reaches 0.5, so they overlap from the start;
    // what is missing for a contact is a body.
    GameObject* wall = MakeBox("wall", {1.f, 1.f}, {.at = {0.5f, 0.f}});
    harness.Step(2);
    EXPECT_EQ(Enters(thing).count(), 0) << "two static colliders never meet";

    auto* body = thing->AddComponent<Rigidbody2D>();
    // Adding or disabling the body changes the attachment at once, with no step in between. The
    // contact itself needs the next step, though nothing has moved.
    EXPECT_EQ(thing->GetComponent<Collider2D>()->attachedRigidbody(), body);
    harness.Step();
    EXPECT_EQ(Enters(thing).others, std::vector<std::string>{"wall"});

    body->SetEnabled(false);
    EXPECT_EQ(thing->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.1f), thing->GetComponent<Collider2D>()) << "still in the world";
    harness.Step();
    // Without its body the thing is static again and still overlaps the wall, so the count stays
    // at the one enter from before.
    EXPECT_EQ(Enters(wall).count(), 1);
}

TEST(TriggerContact, ACollidersBodyFollowsTheReparentingOfAnObjectAboveIt) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    GameObject* holder = MakeObject("holder", {.at = {5.f, 5.f}});
    // The position given for a child is a world position: the shield is found at {5, 5} at the
    // end, not at {10, 10} as an offset from its holder would put it.
    GameObject* shield = MakeCircle("shield", 0.5f, {.at = {5.f, 5.f}, .parent = &holder->transform()});
    auto* collider = shield->GetComponent<Collider2D>();
    harness.Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    // The shield's own parent stays the holder; the holder moves under the hero and back out.
    holder->transform().SetParent(&hero->transform());
    // The collider's direct parent did not change, so the new body has to be found by following
    // the chain further up: shield, holder, hero.
    harness.Step();
    EXPECT_EQ(collider->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    harness.Step(3);  // nothing changes while nothing is re-parented
    EXPECT_EQ(collider->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    holder->transform().SetParent(nullptr);
    harness.Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The hero stood at the origin throughout, so going under it and back out leaves the shield
    // where it was made.
    EXPECT_EQ(Physics2D::OverlapCircle({5.f, 5.f}, 0.1f), collider) << "a static collider where it stands";
}

TEST(TriggerContact, LayersThatDoNotMeetMakeNoContactEitherWayAndTheOthersStillMeet) {
    struct Case {
        const char* mover;
        const char* target;
        bool touches;
    };
    // Coin with Enemy and Coin with Coin are set not to meet; everything else still does.
    const Case cases[] = {
        {"Coin", "Enemy", false}, {"Enemy", "Coin", false}, {"Coin", "Coin", false},
        {"Coin", "Hero", true},   {"Hero", "Coin", true},   {"Enemy", "Enemy", true},
        {"Default", "Enemy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mover) + " onto " + c.target);
        Harness h;
        const int coin = LayerMask::NameToLayer("Coin"), enemy = LayerMask::NameToLayer("Enemy");
        // The rules are set before the objects are made and again in each pass, as each pass has a
        // new Harness.
        Physics2D::IgnoreLayerCollision(coin, enemy);
        Physics2D::IgnoreLayerCollision(coin, coin);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemy, coin)) << "the rule holds both ways";
        // Both objects get a body, so a missing contact can only come from the layer rule. After
        // the teleport the centres are 0.4 apart with radii adding up to 1.
        GameObject* mover = MakeCircle("mover", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true, .layer = c.mover});
        GameObject* target = MakeCircle("target", 0.5f, {.at = {10.f, 0.f}, .rigidbody = true, .layer = c.target});
        h.Step();
        Teleport(mover, {10.4f, 0.f});
        h.Step();
        EXPECT_EQ(Enters(mover).count(), c.touches ? 1 : 0);
        EXPECT_EQ(Enters(target).count(), c.touches ? 1 : 0);
        // Queries go by their own masks and still see the target.
        EXPECT_NE(Physics2D::OverlapCircle({10.f, 0.f}, 0.1f, LayerMask::GetMask({c.target})), nullptr);
    }
}

TEST(TriggerContact, ARuleChangedWhileShapesOverlapDropsTheirContactOrBeginsItWhereTheyStand) {
    Harness h;
    const int hero = LayerMask::NameToLayer("Hero"), coin = LayerMask::NameToLayer("Coin");
    // Left out, the third argument means the pair is ignored; passing false allows it again. The
    // centres are 0.5 apart and the radii add up to 0.75, so the shapes overlap throughout the
    // test.
    Physics2D::IgnoreLayerCollision(hero, coin);
    GameObject* leader = MakeCircle("leader", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true, .layer = "Hero"});
    GameObject* piece = MakeCircle("piece", 0.25f, {.at = {0.5f, 0.f}, .layer = "Coin"});
    h.StepSeconds(0.5f);
    EXPECT_EQ(Enters(leader).count(), 0);

    // Nothing moves: allowing the pair begins the contact where they stand, once.
    Physics2D::IgnoreLayerCollision(hero, coin, false);
    h.StepSeconds(0.5f);
    EXPECT_EQ(Enters(leader).others, std::vector<std::string>{"piece"});
    EXPECT_EQ(Enters(piece).others, std::vector<std::string>{"leader"});

    // Refused while touching, the contact goes; allowed again, it begins anew.
    Physics2D::IgnoreLayerCollision(hero, coin, true);
    // The refusal needs steps of its own before the pair is allowed again, since it is there that
    // the contact is dropped. The count stays at 1 here, because losing a contact is not an enter.
    h.StepSeconds(0.5f);
    EXPECT_EQ(Enters(leader).count(), 1);
    Physics2D::IgnoreLayerCollision(hero, coin, false);
    h.StepSeconds(0.5f);
    EXPECT_EQ(Enters(leader).count(), 2);
}

// The contacts that begin in one frame are handed out in the order their colliders were made (the
// pair whose earlier-made collider came first goes first), not in the order Box2D paired them up,
// which follows its tree after the shapes moved about.
TEST(TriggerContact, ContactsBeginningInOneFrameGoOutInTheOrderTheCollidersWereMade) {
    // Each list gives the order in which the targets are moved, not made. Varying it shuffles what
    // Box2D's tree looks like, while the expected order of enters stays the same.
    const std::vector<std::vector<int>> moveOrders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {3, 0, 4, 1, 2}};
    for (bool moverFirst : {true, false}) {
        for (const auto& order : moveOrders) {
            SCOPED_TRACE(std::string(moverFirst ? "mover made first " : "mover made last ") +
                         ::testing::PrintToString(order));
            Harness harness;
            GameObject* mover = moverFirst ? MakeCircle("mover", 2.f, {.at = {-20.f, 0.f}, .rigidbody = true}) : nullptr;
            std::vector<GameObject*> targets;
            for (int i = 0; i < 5; ++i)
                targets.push_back(MakeCircle("t" + std::to_string(i), 0.4f, {.at = {6.f * float(i), 10.f}}));
            if (!moverFirst) mover = MakeCircle("mover", 2.f, {.at = {-20.f, 0.f}, .rigidbody = true});
            harness.Step();
            for (size_t k = 0; k < order.size(); ++k) {  // gathered round the origin one by one
                // The targets land on a circle of radius 1, at angles 1.3 apart, all within the
                // mover's radius of 2. One step after each move makes Box2D take in the moves one
                // at a time.
                Teleport(targets[static_cast<size_t>(order[k])], {std::cos(1.3f * float(k)), std::sin(1.3f * float(k))});
                harness.Step();
            }
            // A single jump begins all five contacts in the same step, which leaves their order
            // entirely to the hand-out.
            Teleport(mover, {0.f, 0.f});
            harness.Step();
            // With the mover made first, each pair has it as the earlier collider and the target
            // decides the order; with the mover made last, the target is itself the earlier one.
            // Both give t0 to t4.
            EXPECT_EQ(Enters(mover).others, (std::vector<std::string>{"t0", "t1", "t2", "t3", "t4"}));
        }
    }
}

// A shape moving steadily (by its body's velocity, or frame by frame by its transform past coins
// with bodies: two static shapes never meet) is fitted
// into Box2D's tree with room ahead of it; that room never shows: each coin on its way is met once,
// in the frame it is reached, and a query finds the mover only where it is.
TEST(TriggerContact, SteadyMoversMeetEachShapeOnTheirWayOnceWhenTheyReachIt) {
    for (bool byVelocity : {true, false}) {
        SCOPED_TRACE(byVelocity ? "by velocity" : "by its transform");
        Harness harness;
        const float speed = 0.7f / harness.deltaTime();  // 0.7 a frame: past Box2D's fixed margin
        GameObject* mover = MakeCircle("mover", 0.25f, {.at = {0.f, 0.f}, .rigidbody = byVelocity, .layer = "Hero"});
        // The coins stand at 3.15, 6.15 and so on to 18.15, and the mover stops at multiples of
        // 0.7, so a distance misses the touching limit of 0.5 by at least 0.05 and rounding cannot
        // tip it. A coin is in reach over a stretch of 1.0, longer than one move, so none is
        // jumped over.
        for (int i = 1; i <= 6; ++i) MakeCircle("coin" + std::to_string(i), 0.25f, {.at = {3.f * float(i) + 0.15f, 0.f}, .rigidbody = !byVelocity});
        harness.Step();
        if (byVelocity) mover->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0.f});
        std::vector<std::string> expected;
        // Thirty frames of 0.7 carry the mover to 21, past the last coin.
        for (int frame = 0; frame < 30; ++frame) {
            float before = mover->transform().position().x;
            if (!byVelocity) Teleport(mover, {before + 0.7f, 0.f});
            harness.Step();
            float x = mover->transform().position().x;
            // Which coins the mover overlapped at the end of the frame's step (it stands at x now;
            // the step tests the overlap where it stood when the step began).
            float at = byVelocity ? before : x;
            // The list only grows and takes each coin once, so comparing it whole in each frame
            // shows a coin met early, late or twice. By transform, coin1 is due at the fourth
            // move: 2.8 is 0.35 short of 3.15.
            for (int i = 1; i <= 6; ++i)
                if (std::fabs(at - (3.f * float(i) + 0.15f)) <= 0.5f &&
                    std::find(expected.begin(), expected.end(), "coin" + std::to_string(i)) == expected.end())
                    expected.push_back("coin" + std::to_string(i));
            EXPECT_EQ(Enters(mover).others, expected) << "frame " << frame;
            const int hero = LayerMask::GetMask({"Hero"});
            EXPECT_NE(Physics2D::OverlapCircle({x, 0.f}, 0.01f, hero), nullptr);
            // The mover covers 0.25 to either side and the probe 0.01, so 0.6 away must be empty.
            // Those points lie inside the mover's place one frame earlier and one frame later,
            // where a stretched tree box could give a false hit.
            EXPECT_EQ(Physics2D::OverlapCircle({x - 0.6f, 0.f}, 0.01f, hero), nullptr) << "not where it was";
            EXPECT_EQ(Physics2D::OverlapCircle({x + 0.6f, 0.f}, 0.01f, hero), nullptr) << "not where it goes";
        }
        EXPECT_EQ(Enters(mover).count(), 6);
    }
}

// A crowd of circles and long boxes jumping about on a half-unit lattice (every pair is clearly
// apart or clearly overlapping), some on bodies, on layers of which two do not meet, some taken
// out of play and brought back elsewhere every frame: each frame's contacts are exactly the pairs
// that began to touch, as comparing every shape with every other says.
TEST(TriggerContact, ACrowdJumpingAboutMeetsExactlyThePairsThatBeginToTouch) {
    struct Thing {
        GameObject* object;
        bool box, body;
        Vector2 half;  // a box's half size; a circle's radius twice
        int layer;
    };
    const char* const layers[] = {"Default", "Hero", "Enemy"};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Harness harness;
        Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Hero"), LayerMask::NameToLayer("Enemy"));
        std::mt19937 rng(seed);
        // Plain remainders of the generator's output are used because the standard fixes what
        // mt19937 yields for a seed but not how its distributions turn that into values; a seed
        // thus gives the same picks with any library.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto spot = [&] { return Vector2{0.5f * float(pick(24)), 0.5f * float(pick(24))}; };
        std::vector<Thing> things;
        for (int i = 0; i < 40; ++i) {
            const bool box = i % 8 == 0, body = pick(3) == 0;
            const int layer = pick(3);
            const std::string name = "n" + std::to_string(i);
            const physics_test::Setup setup{.at = spot(), .rigidbody = body, .layer = layers[layer]};
            Vector2 half;
            if (box) {  // long and thin, lying or standing
                half = i % 16 == 0 ? Vector2{3.85f, 0.1f} : Vector2{0.1f, 3.85f};
                things.push_back({MakeBox(name, 2.f * half, setup), true, body, half, layer});
            } else {
                // Two circles' radii add up to 0.54, 0.69 or 0.84, while nearby lattice distances
                // are 0.5, 0.707 and 1. No pair sits on the limit, so the model may use a strict
                // comparison.
                const float r = pick(2) ? 0.27f : 0.42f;
                half = {r, r};
                things.push_back({MakeCircle(name, r, setup), false, body, half, layer});
            }
        }
        // The model of a contact: a body on at least one side, not Hero with Enemy, and
        // overlapping shapes. Nothing here is turned or has a parent, so boxes can be compared
        // axis by axis and no two things share a body.
        auto touch = [&](const Thing& a, const Thing& b) {
            if (!a.body && !b.body) return false;
            if ((a.layer == 1 && b.layer == 2) || (a.layer == 2 && b.layer == 1)) return false;
            const Vector3 pa = a.object->transform().position(), pb = b.object->transform().position();
            const float dx = std::fabs(pa.x - pb.x), dy = std::fabs(pa.y - pb.y);
            if (a.box && b.box) return dx < a.half.x + b.half.x && dy < a.half.y + b.half.y;
            if (!a.box && !b.box) return dx * dx + dy * dy < (a.half.x + b.half.x) * (a.half.x + b.half.x);
            const Thing& box = a.box ? a : b;
            const float r = a.box ? b.half.x : a.half.x;
            // How far the circle's centre lies outside the box on each axis, 0 when within its
            // span. A lying box with a circle 4 across and 0.5 up gives gaps of 0.15 and 0.4;
            // 0.1825 is more than 0.42 * 0.42 = 0.1764, so they are apart.
            const float gx = std::max(dx - box.half.x, 0.f), gy = std::max(dy - box.half.y, 0.f);
            return gx * gx + gy * gy < r * r;
        };
        // Pairs of indices, lower first, that touched at the end of the last frame. It starts
        // empty, so pairs created overlapping are expected to enter in the first frame.
        std::set<std::pair<size_t, size_t>> before;
        for (int frame = 0; frame < 60; ++frame) {
            for (auto& t : things) Enters(t.object).others.clear();
            const size_t out = static_cast<size_t>(pick(40)), back = static_cast<size_t>(pick(40));
            things[out].object->SetActive(false);
            for (size_t k = 0; k < things.size(); ++k) {
                // Objects out of play are moved too, and the move comes before the reactivation
                // below, so a thing can come back somewhere other than where it left.
                if (pick(3) == 0) Teleport(things[k].object, spot());
                if (k == back && !things[k].object->activeSelf()) {
                    things[k].object->SetActive(true);
                    // This matters when out and back pick the same object: it leaves and returns
                    // before the step, so its pairs from the last frame must count as new. A thing
                    // that was already out has no pairs in the set.
                    for (auto it = before.begin(); it != before.end();)  // made anew: it touched nothing
                        it = it->first == k || it->second == k ? before.erase(it) : std::next(it);
                }
            }
            harness.Step();
            std::set<std::pair<size_t, size_t>> now;
            std::vector<std::vector<std::string>> expected(things.size());
            for (size_t i = 0; i < things.size(); ++i)
                for (size_t j = i + 1; j < things.size(); ++j) {
                    if (!things[i].object->activeSelf() || !things[j].object->activeSelf()) continue;
                    if (!touch(things[i], things[j])) continue;
                    now.insert({i, j});
                    // A pair that jumped but still overlaps is kept in now and expects no enter;
                    // only pairs missing from the last frame's set do.
                    if (before.count({i, j})) continue;
                    expected[i].push_back(things[j].object->name);
                    expected[j].push_back(things[i].object->name);
                }
            for (size_t i = 0; i < things.size(); ++i) {
                std::vector<std::string> heard = Enters(things[i].object).others;
                // The model lists names by index and the handlers by hand-out order, so both are
                // sorted; only the set of contacts and any repeats matter here.
                std::sort(heard.begin(), heard.end());
                std::sort(expected[i].begin(), expected[i].end());
                EXPECT_EQ(heard, expected[i]) << things[i].object->name << " in frame " << frame;
            }
            // Pairs that came apart drop out with the old set, so they count as beginning again
            // when they next touch.
            before = std::move(now);
        }
    }
}
