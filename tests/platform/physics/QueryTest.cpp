/*
 * Runs the overlap, circle cast and ray queries of Physics2D on small scenes and compares the
 * answers with distances worked out by hand. The scenes come from the builders in
 * PhysicsTestScene.h and live in the Harness made at the start of a test or case. Many tests
 * change a transform, collider or layer and query again without a step, so they fail if a query
 * answers from an outdated world. Results are mostly compared by object name, as a set where order
 * does not matter and as a list where it does.
 */
#include "platform/physics/PhysicsTestScene.h"

#include "platform/app/Harness.h"
#include "platform/physics/Physics2D.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace physics_test;

namespace {

// The set drops order and merges objects of the same name, so tests that care about order or
// number collect a vector or check the count as well.
std::set<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::set<std::string> out;
    for (Collider2D* c : colliders) out.insert(c->gameObject().name);
    return out;
}

// Degrees run counter-clockwise from +x: At(90, 2) is about (0, 2).
Vector2 At(float degrees, float distance) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r) * distance, std::sin(r) * distance};
}

constexpr float kNear = 0.01f;  // how far inside or outside the edge the test shapes sit
// Looser than the 1e-4 that the ray cases use.
constexpr float kCastTolerance = 0.005f;

}  // namespace

TEST(Physics2DOverlap, OverlapCircleAllFindsEveryColliderInTheCircleAndNoneOutside) {
    Harness harness;
    const float r = 2.f;  // the query circle at the origin
    // Each shape sits kNear inside ("in…") or outside ("out…") the query circle's edge.
    for (float angle : {0.f, 100.f, 230.f}) {
        // Two circles touch when their centres are 2 + 0.5 apart: at 2.49 this one overlaps by
        // 0.01, and its partner at 2.51 misses by as much. The partner's extra 40° keeps the two
        // apart on the ring.
        MakeCircle("in-circle-" + std::to_string(int(angle)), 0.5f, {.at = At(angle, r + 0.5f - kNear)});
        MakeCircle("out-circle-" + std::to_string(int(angle)), 0.5f, {.at = At(angle + 40.f, r + 0.5f + kNear)});
    }
    // The box is 1 wide with its centre at x = -2.49, so its near face lies at -1.99, just inside
    // the query circle.
    MakeBox("in-box-face", {1.f, 4.f}, {.at = {-(r + 0.5f - kNear), 0.f}});
    MakeBox("out-box-face", {4.f, 1.f}, {.at = {0.f, -(r + 0.5f + kNear)}});
    // Boxes with a corner towards the origin: straight ones on the diagonals, turned ones on the axes.
    const float halfDiagonal = std::sqrt(0.5f);
    // The corner of a unit box is about 0.707 from its centre, so the corner facing the origin
    // ends up 1.99 away here and 2.01 away for the "out" box.
    MakeBox("in-box-corner", {1.f, 1.f}, {.at = At(135.f, r + halfDiagonal - kNear)});
    MakeBox("out-box-corner", {1.f, 1.f}, {.at = At(315.f, r + halfDiagonal + kNear)});
    MakeBox("in-diamond", {1.f, 1.f}, {.at = At(90.f, r + halfDiagonal - kNear), .rotation = 45.f});
    MakeBox("out-diamond", {1.f, 1.f}, {.at = At(0.f, r + halfDiagonal + kNear), .rotation = 45.f});
    // Scale and offset count: radius 0.5 scaled by 2 reaches 1; an offset of (0, 0.5) moves the centre.
    GameObject* scaled = MakeCircle("in-scaled", 0.5f, {.at = At(60.f, r + 1.f - kNear)});
    // The world radius becomes 1, and with the centre at 2.99 the circle reaches in to 1.99.
    scaled->transform().SetLocalScale({2.f, 2.f, 1.f});
    // Placed 0.5 too low on purpose: the offset set next lifts the shape's centre back to 2.51
    // from the origin.
    GameObject* offset = MakeCircle("out-offset", 0.5f, {.at = At(200.f, r + 0.5f + kNear) - Vector2{0.f, 0.5f}});
    offset->GetComponent<Collider2D>()->SetOffset({0.f, 0.5f});

    std::set<std::string> expected;
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // expected set follows from the names, and a new shape needs nothing but the right prefix.
    for (GameObject* o : harness.engine().AllObjects())
        if (o->name.rfind("in-", 0) == 0) expected.insert(o->name);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 0.f}, r)), expected);

    std::vector<Collider2D*> reused;
    // Room for far more than the seven "in-" shapes, so filling the vector never has to
    // reallocate, and an unchanged data pointer shows that the caller's buffer was filled in
    // place.
    reused.reserve(32);
    auto* storage = reused.data();
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.f, 0.f}, r, reused), static_cast<int>(expected.size()));
    EXPECT_EQ(Names(reused), expected);
    EXPECT_EQ(reused.data(), storage) << "the caller's capacity is reused";

    // Which collider comes back is left open here; it must be one of the expected.
    Collider2D* one = Physics2D::OverlapCircle({0.f, 0.f}, r);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(expected.count(one->gameObject().name));
    // The nearest shapes begin 1.99 from the origin, well beyond 0.5.
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.5f), nullptr);
}

TEST(Physics2DOverlap, QueriesSeeObjectsWhereTheyWereMovedThisFrame) {
    Harness harness;
    GameObject* coin = MakeCircle("coin", 0.5f, {.at = {0.f, 0.f}});
    harness.Step();
    ASSERT_NE(Physics2D::OverlapCircle({0.f, 0.f}, 0.1f), nullptr);

    Teleport(coin, {8.f, 8.f});  // no frame in between
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({8.f, 8.f}, 0.1f), nullptr);
    // The ray climbs from y = 0 to 10 and meets the coin's lower edge at 7.5.
    EXPECT_TRUE(Physics2D::Raycast({8.f, 0.f}, Vector2::up(), 10.f));

    coin->GetComponent<CircleCollider2D>()->SetRadius(3.f);  // grows at once too
    // With radius 3 the coin reaches down to y = 5, so a probe at 5.2 lies inside it.
    EXPECT_NE(Physics2D::OverlapCircle({8.f, 5.2f}, 0.1f), nullptr);
    // Radius and scale multiply: 3 times 0.1 is 0.3, so the top is at 8.3 and the probe, which
    // begins at 8.4, misses.
    coin->transform().SetLocalScale({0.1f, 0.1f, 1.f});
    EXPECT_EQ(Physics2D::OverlapCircle({8.f, 8.5f}, 0.1f), nullptr);
}

TEST(Physics2DOverlap, QueriesSeeEveryChangeMadeSinceTheLastQueryOfTheSameFrame) {
    Harness harness;
    GameObject* holder = MakeObject("holder", {.at = {0.f, 0.f}});
    GameObject* coin = MakeCircle("coin", 0.5f, {.at = {0.f, 0.f}, .parent = &holder->transform()});
    GameObject* gem = MakeBox("gem", {4.f, 0.2f}, {.at = {0.f, -6.f}});
    harness.Step();
    auto coinAt = [](Vector2 p) { return Physics2D::OverlapCircle(p, 0.1f) != nullptr; };
    ASSERT_TRUE(coinAt({0.f, 0.f}));

    // Each change between two queries of one frame, no step in between.
    holder->transform().SetPosition(Vector2{5.f, 0.f});  // moves the coin through its parent
    EXPECT_FALSE(coinAt({0.f, 0.f}));
    EXPECT_TRUE(coinAt({5.f, 0.f}));
    holder->transform().SetRotation(90.f);
    // The local offset (2, 0) is turned by the holder's 90° to (0, 2), which puts the shape at (5,
    // 2). If the turn were missed, it would be at (7, 0), which the second check rules out.
    coin->GetComponent<Collider2D>()->SetOffset({2.f, 0.f});  // turned with the parent: now above it
    EXPECT_TRUE(coinAt({5.f, 2.f}));
    EXPECT_FALSE(coinAt({7.f, 0.f}));
    // The coin's local position and rotation are zero, so once it is free of the holder its offset
    // alone places the shape, at (2, 0).
    coin->transform().SetParent(nullptr, false);  // its local values become world values
    EXPECT_TRUE(coinAt({2.f, 0.f}));
    EXPECT_FALSE(coinAt({5.f, 2.f}));

    EXPECT_TRUE(coinAt({1.9f, -6.f}));  // the gem, 4 wide
    // The right edge moves from x = 2 to 0.5, out of reach of the probe at 1.9.
    gem->GetComponent<BoxCollider2D>()->SetSize({1.f, 0.2f});
    EXPECT_FALSE(coinAt({1.9f, -6.f}));
    // The quarter turn makes the gem 0.2 wide and 1 tall: it now reaches down to y = -6.5, and
    // sideways only to 0.1.
    gem->transform().SetLocalRotation(90.f);
    EXPECT_TRUE(coinAt({0.f, -6.45f}));
    EXPECT_FALSE(coinAt({0.45f, -6.f}));
}

TEST(Physics2DOverlap, QueriesBetweenMovesOfRootObjectsSeeEachMoveAndNothingGoneAfterItsMove) {
    Harness harness;
    GameObject* ring = MakeCircle("ring", 0.5f, {.at = {0.f, 0.f}});
    GameObject* pair = MakeCircle("pair", 0.5f, {.at = {0.f, 4.f}});
    // Added directly and not through MakeCircle, so it keeps the component's default radius and
    // trigger setting; the checks below probe its centre.
    pair->AddComponent<CircleCollider2D>()->SetOffset({2.f, 0.f});  // two colliders on one object
    GameObject* holder = MakeObject("holder", {.at = {0.f, -4.f}});
    MakeCircle("child", 0.5f, {.at = {0.f, -4.f}, .parent = &holder->transform()});
    GameObject* gone = MakeCircle("gone", 0.5f, {.at = {-4.f, 0.f}});
    harness.Step();
    auto at = [](Vector2 p) { return Physics2D::OverlapCircle(p, 0.1f) != nullptr; };
    ASSERT_TRUE(at({0.f, 0.f}));

    // Several moves of one frame, a query after each.
    for (float x : {1.f, 2.f, 3.f}) {
        // Each move is 1 unit and the radius 0.5, so a probe of radius 0.1 at the previous centre
        // finds nothing once the move has been taken in.
        ring->transform().SetPosition(Vector2{x, 0.f});
        EXPECT_TRUE(at({x, 0.f})) << x;
        EXPECT_FALSE(at({x - 1.f, 0.f})) << x;
        ring->transform().SetLocalScale({2.f, 2.f, 1.f});
        EXPECT_TRUE(at({x + 0.9f, 0.f})) << "scaled to radius 1 at " << x;
        // Scaling back must count as a change too: the edge returns to x + 0.5, short of the probe
        // that starts at x + 0.8.
        ring->transform().SetLocalScale({1.f, 1.f, 1.f});
        EXPECT_FALSE(at({x + 0.9f, 0.f})) << x;
    }
    pair->transform().SetPosition(Vector2{10.f, 4.f});
    EXPECT_TRUE(at({10.f, 4.f}));
    EXPECT_TRUE(at({12.f, 4.f})) << "its second collider moved with it";
    holder->transform().SetPosition(Vector2{10.f, -4.f});
    EXPECT_TRUE(at({10.f, -4.f})) << "the child moved with its parent";

    // Moved, then destroyed before the next query: it is gone, and nothing is left pointing at it.
    gone->transform().SetPosition(Vector2{-6.f, 0.f});
    // The step carries out the destruction while the object's last move has not yet been seen by a
    // query.
    Destroy(gone);
    harness.Step();
    // Another root object is moved so that the next query again has a move to take in, this time
    // with the destroyed object gone. The ring's lower edge at y = 1.5 stays clear of the probe at
    // (-6, 0).
    ring->transform().SetPosition(Vector2{-6.f, 2.f});
    EXPECT_FALSE(at({-6.f, 0.f}));
    EXPECT_TRUE(at({-6.f, 2.f}));
}

TEST(Physics2DOverlap, LayerMasksChooseWhatIsFound) {
    Harness harness;
    MakeCircle("hero", 0.5f, {.at = {-1.f, 0.f}, .layer = "Hero"});
    MakeCircle("enemy", 0.5f, {.at = {0.f, 0.f}, .layer = "Enemy"});
    MakeCircle("coin", 0.5f, {.at = {1.f, 0.f}, .layer = "Coin"});
    MakeCircle("plain", 0.5f, {.at = {0.f, 1.f}});
    struct Case {
        int mask;
        std::set<std::string> found;
    };
    const Case cases[] = {
        {Physics2D::kAllLayers, {"hero", "enemy", "coin", "plain"}},
        {LayerMask::GetMask({"Enemy"}), {"enemy"}},
        {LayerMask::GetMask({"Enemy", "Coin"}), {"enemy", "coin"}},
        {LayerMask::GetMask({"Default"}), {"plain"}},
        {LayerMask::GetMask({"Wall"}), {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 0.f}, 3.f, c.mask)), c.found);
        // The swept circle covers y from -0.5 to 1.5 across all four shapes, so the cast should
        // find the same names as the overlap.
        std::vector<RaycastHit2D> hits = Physics2D::CircleCastAll({-5.f, 0.5f}, 1.f, Vector2::right(), 10.f, c.mask);
        std::vector<Collider2D*> cast;
        for (auto& h : hits) cast.push_back(h.collider);
        EXPECT_EQ(Names(cast), c.found);
        // The ray runs up x = 0, where only the enemy and the plain circle lie, so it hits when
        // the mask lets one of those two through.
        RaycastHit2D ray = Physics2D::Raycast({0.f, -5.f}, Vector2::up(), 10.f, c.mask);
        EXPECT_EQ(bool(ray), c.found.count("enemy") || c.found.count("plain"));
    }
}

// The world keeps its colliders listed by layer for the queries' first look: an object that changes
// layer while its collider is in play is found by its new layer at once and no longer by the old,
// and colliders leaving a layer's list (the first, a middle one, the last) leave the rest found.
TEST(Physics2DOverlap, QueriesFollowLayerChangesAndCollidersLeaving) {
    Harness harness;
    std::vector<GameObject*> enemies;
    for (int i = 0; i < 5; ++i)
        enemies.push_back(MakeCircle("enemy" + std::to_string(i), 0.4f, {.at = {float(i) - 2.f, 0.f}, .layer = "Enemy"}));
    GameObject* coin = MakeCircle("coin", 0.4f, {.at = {0.f, 1.f}, .layer = "Coin"});
    const int enemy = LayerMask::GetMask({"Enemy"}), coins = LayerMask::GetMask({"Coin"});
    auto all = [](int mask) {
        std::set<std::string> overlap = Names(Physics2D::OverlapCircleAll({0.f, 0.f}, 5.f, mask));
        std::vector<Collider2D*> cast;
        // Radius 1.5 along y = 0 takes in the coin at y = 1 as well as the row, which lets the
        // cast be compared with the overlap whatever the mask.
        for (auto& h : Physics2D::CircleCastAll({-6.f, 0.f}, 1.5f, Vector2::right(), 12.f, mask)) cast.push_back(h.collider);
        EXPECT_EQ(Names(cast), overlap) << "the cast along the row finds what the overlap finds";
        return overlap;
    };
    // From y = -2 a length of 3 ends at y = 1, past the coin's lower edge at 0.6.
    auto rayHits = [](Vector2 from, int mask) { return bool(Physics2D::Raycast(from, Vector2::up(), 3.f, mask)); };
    harness.Step();
    EXPECT_EQ(all(enemy).size(), 5u);

    const int walls = LayerMask::GetMask({"Wall"});
    // No step follows the change, so the queries must notice the new layer by themselves.
    enemies[2]->layer = LayerMask::NameToLayer("Wall");  // the only one on its new layer
    EXPECT_EQ(all(walls), (std::set<std::string>{"enemy2"}));
    EXPECT_EQ(all(enemy), (std::set<std::string>{"enemy0", "enemy1", "enemy3", "enemy4"}));
    EXPECT_TRUE(rayHits({0.f, -2.f}, walls));
    EXPECT_FALSE(rayHits({0.f, -2.f}, enemy)) << "up the middle only enemy2 and the coin lie";
    coin->layer = LayerMask::NameToLayer("Enemy");
    EXPECT_TRUE(all(coins).empty());
    EXPECT_TRUE(rayHits({0.f, -2.f}, enemy)) << "the coin, now on the enemies' layer";

    // enemy1 stays among those that leave, and the coin, which joined this layer late, must be
    // found as well.
    for (int i : {0, 3, 4}) Destroy(enemies[static_cast<size_t>(i)]);
    harness.Step();
    EXPECT_EQ(all(enemy), (std::set<std::string>{"enemy1", "coin"}));
    // Switching an object off and on acts on the very next query, unlike the destruction above,
    // which is given a step.
    enemies[1]->SetActive(false);
    EXPECT_EQ(all(enemy), (std::set<std::string>{"coin"}));
    enemies[1]->SetActive(true);
    EXPECT_EQ(all(enemy), (std::set<std::string>{"enemy1", "coin"}));
    EXPECT_EQ(Physics2D::OverlapCircle({-1.f, 0.f}, 0.2f, enemy)->gameObject().name, "enemy1");
    // The coins' layer has been empty since the coin changed to Enemy, so the same spot answers
    // nothing under this mask.
    EXPECT_EQ(Physics2D::OverlapCircle({-1.f, 0.f}, 0.2f, coins), nullptr);
}

TEST(Physics2DCast, CircleCastReportsTheFirstHitAlongThePath) {
    Harness harness;
    // Along y = 0: a circle at x = 3, a box at x = 6, a box turned 45° at x = 9, a circle at x = 12.
    MakeCircle("circle", 0.5f, {.at = {3.f, 0.f}});
    MakeBox("box", {1.f, 1.f}, {.at = {6.f, 0.f}});
    MakeBox("diamond", {1.f, 1.f}, {.at = {9.f, 0.f}, .rotation = 45.f});
    MakeCircle("far", 0.5f, {.at = {12.f, 0.f}});
    const float halfDiagonal = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vector2 origin;
        Vector2 direction;
        float distance;
        const char* hit;  // nullptr: nothing
        float hitDistance;
        Vector2 point;
        Vector2 normal;
    };
    // The cast circle has radius 0.5, so against the circle at x = 3 it stops when the centres are
    // 1 apart, after 2 units, touching at (2.5, 0). The direction's length does not matter: (0,
    // -2) still gives a distance of 2. In the grazing case the centres are 0.99 apart in height,
    // so contact comes sqrt(1 - 0.9801), about 0.14, before x = 3. A cast that starts in contact
    // reports distance 0, its own origin as the point, and the reverse of its direction as the
    // normal.
    const Case cases[] = {
        {"circle first", {0.f, 0.f}, {1.f, 0.f}, 20.f, "circle", 2.f, {2.5f, 0.f}, {-1.f, 0.f}},
        {"a box face", {4.2f, 0.f}, {1.f, 0.f}, 20.f, "box", 0.8f, {5.5f, 0.f}, {-1.f, 0.f}},
        {"a box from above", {6.f, 3.f}, {0.f, -2.f}, 20.f, "box", 2.f, {6.f, 0.5f}, {0.f, 1.f}},
        {"a turned box's corner", {7.2f, 0.f}, {1.f, 0.f}, 20.f, "diamond", 9.f - halfDiagonal - 0.5f - 7.2f,
         {9.f - halfDiagonal, 0.f}, {-1.f, 0.f}},
        {"backwards from the far circle", {15.f, 0.f}, {-1.f, 0.f}, 20.f, "far", 2.f, {12.5f, 0.f}, {1.f, 0.f}},
        {"too short", {0.f, 0.f}, {1.f, 0.f}, 1.9f, nullptr, 0.f, {}, {}},
        {"passes beside", {0.f, 1.3f}, {1.f, 0.f}, 20.f, nullptr, 0.f, {}, {}},
        {"grazes the circle's top", {0.f, 0.99f}, {1.f, 0.f}, 20.f, "circle", 3.f - std::sqrt(1.f - 0.99f * 0.99f), {}, {}},
        {"starts inside", {3.2f, 0.f}, {1.f, 0.f}, 20.f, "circle", 0.f, {3.2f, 0.f}, {-1.f, 0.f}},
        {"starts overlapping a box", {5.2f, 0.f}, {0.f, 1.f}, 20.f, "box", 0.f, {5.2f, 0.f}, {0.f, -1.f}},
        {"zero direction only overlaps", {3.f, 0.8f}, {0.f, 0.f}, 20.f, "circle", 0.f, {3.f, 0.8f}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::CircleCast(c.origin, 0.5f, c.direction, c.distance);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, kCastTolerance);
        // The fraction is of the distance asked for: a hit after 2 of 20 gives 0.1.
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, kCastTolerance);
        // A zero normal with a positive distance marks the grazing case. The zero-direction case
        // also expects a zero normal, but its distance is 0, so it is still checked in full.
        if (c.normal == Vector2{} && c.hitDistance > 0.f) continue;  // point and normal not checked
        EXPECT_NEAR(hit.point.x, c.point.x, kCastTolerance);
        EXPECT_NEAR(hit.point.y, c.point.y, kCastTolerance);
        EXPECT_NEAR(hit.normal.x, c.normal.x, kCastTolerance);
        EXPECT_NEAR(hit.normal.y, c.normal.y, kCastTolerance);
    }
}

TEST(Physics2DCast, CircleCastAllReportsEveryHitNearestFirst) {
    Harness harness;
    // Made out of order, the farthest first, so a result in creation order would fail.
    MakeCircle("c", 0.5f, {.at = {9.f, 0.f}});
    MakeBox("a", {1.f, 1.f}, {.at = {3.f, 0.4f}});
    MakeCircle("b", 0.5f, {.at = {6.f, -0.4f}});
    MakeCircle("aside", 0.5f, {.at = {6.f, 3.f}});
    MakeCircle("behind", 0.5f, {.at = {-3.f, 0.f}});
    std::vector<RaycastHit2D> hits = Physics2D::CircleCastAll({0.f, 0.f}, 0.25f, Vector2::right(), 20.f);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; }));
    // The box's left face is at x = 2.5, and the cast circle touches it 0.25 earlier. This reads
    // hits[0], so it needs the name check above to have found something.
    EXPECT_NEAR(hits[0].distance, 2.25f, kCastTolerance);
}

TEST(Physics2DCast, RaycastFindsTheNearestFaceOrTheColliderItStartsIn) {
    Harness harness;
    MakeBox("wall", {1.f, 10.f}, {.at = {5.f, 0.f}});
    MakeCircle("post", 1.f, {.at = {2.f, 3.f}});
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        const char* hit;
        float hitDistance;
        Vector2 normal;
    };
    // The wall's near face is at 5 - 0.5 = 4.5, which a ray of length 4 cannot reach. The post
    // case passes (3, 0) as direction and still expects a distance of 1, in world units. A ray
    // that starts inside a collider hits it at distance 0 with a normal pointing back along the
    // ray.
    const Case cases[] = {
        {"the wall's face", {0.f, 0.f}, {1.f, 0.f}, 10.f, "wall", 4.5f, {-1.f, 0.f}},
        {"the post before the wall", {0.f, 3.f}, {3.f, 0.f}, 10.f, "post", 1.f, {-1.f, 0.f}},
        {"out of reach", {0.f, 0.f}, {1.f, 0.f}, 4.f, nullptr, 0.f, {}},
        {"from inside the wall", {5.2f, 0.f}, {1.f, 0.f}, 10.f, "wall", 0.f, {-1.f, 0.f}},
        {"away from everything", {0.f, 0.f}, {-1.f, 0.f}, 10.f, nullptr, 0.f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
}

TEST(Physics2DCast, QueriesGivenNonsenseFindNothingAndSaySo) {
    Harness harness;
    // Sits at the origin, where the queries below would be likely to meet it if the bad number
    // were quietly read as 0.
    MakeCircle("thing", 0.5f, {});
    Log::ResetOnce();
    Log::StartCapture();
    const float nan = std::nanf("");
    EXPECT_EQ(Physics2D::OverlapCircle({nan, 0.f}, 1.f), nullptr);
    EXPECT_FALSE(Physics2D::CircleCast({0.f, 0.f}, nan, Vector2::right(), 1.f));
    // The origin is fine here and the direction is not, so every argument that can hold a bad
    // number needs checking, not just positions.
    EXPECT_FALSE(Physics2D::Raycast({-3.f, 0.f}, {nan, 0.f}, 10.f));
    EXPECT_TRUE(Log::CapturedContains("not a number"));
    Log::StopCapture();
    // An endless distance is capped, not refused.
    EXPECT_TRUE(Physics2D::Raycast({-3.f, 0.f}, Vector2::right(), INFINITY));
}

TEST(Physics2DOverlap, AnObjectMovedToNotANumberStaysOutOfBox2DUntilItIsPlacedAgain) {
    Harness harness;
    GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
    GameObject* coin = MakeCircle("coin", 0.5f, {.at = {5.f, 0.f}});
    harness.Step();
    Log::ResetOnce();
    Log::StartCapture();
    const float nan = std::nanf("");
    // One object has a body and the other does not, and the bad value is in x for one and y for
    // the other.
    Teleport(hero, {nan, 0.f});
    Teleport(coin, {0.f, nan});
    // Several steps, so the world must keep running while the transforms stay unusable.
    harness.Step(3);
    EXPECT_TRUE(Log::CapturedContains("'hero' has a position or rotation that is not a number"));
    EXPECT_TRUE(Log::CapturedContains("'coin' has a position or rotation that is not a number"));
    Log::StopCapture();
    EXPECT_NE(Physics2D::OverlapCircle({5.f, 0.f}, 0.1f), nullptr) << "the coin stays where it was";

    // Centres 0.3 apart with radii of 0.5 overlap, so the next step begins a contact.
    Teleport(hero, {5.f, 0.3f});
    Teleport(coin, {5.f, 0.f});
    harness.Step();
    // Exactly one entry: the steps with unusable positions must not have logged a contact, and the
    // contact after the new placement must be reported once.
    EXPECT_EQ(Enters(hero).others, std::vector<std::string>{"coin"});
}

// Where several colliders answer a query, or two tie, the answer is in the order they were made,
// whatever order Box2D's tree holds them in after they moved about.
TEST(Physics2DOverlap, SeveralAnswersAndTiesComeInTheOrderTheCollidersWereMade) {
    // Each order moves the same six circles; the expected answers do not change with it.
    const std::vector<std::vector<int>> moveOrders = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 5, 0, 3, 1, 4}};
    for (const auto& order : moveOrders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Harness harness;
        std::vector<GameObject*> made;
        for (int i = 0; i < 6; ++i)
            made.push_back(MakeCircle("m" + std::to_string(i), 0.5f, {.at = At(60.f * float(i), 8.f + float(i))}));
        // Two of the same shape at the same place: every cast along +x meets both at once.
        MakeCircle("twin-first", 0.5f, {.at = {20.f, 0.f}});
        // Both twins lie 8 from the casts' start, so their hit distances are equal and nothing but
        // creation order can decide between them.
        MakeCircle("twin-second", 0.5f, {.at = {20.f, 0.f}});
        harness.Step();
        for (int i : order) {  // into the query circle one by one, far apart in Box2D's tree first
            // The centres end 1.5 from the origin, so with radius 0.5 each circle lies wholly
            // within the query radius of 2.5. Stepping after each move lets the world take the
            // moves in one at a time.
            Teleport(made[static_cast<size_t>(i)], At(97.f * float(i), 1.5f));
            harness.Step();
        }
        std::vector<std::string> names;
        // Collected in a vector and not through Names(), which would sort the names and hide the
        // order.
        for (Collider2D* c : Physics2D::OverlapCircleAll({0.f, 0.f}, 2.5f)) names.push_back(c->gameObject().name);
        EXPECT_EQ(names, (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "m5"}));
        Collider2D* one = Physics2D::OverlapCircle({0.f, 0.f}, 2.5f);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->gameObject().name, "m0");

        // Starts beyond the six moved circles, which reach no farther than 2 from the origin, so
        // the twins are all that lies ahead.
        const Vector2 from{12.f, 0.f};
        RaycastHit2D cast = Physics2D::CircleCast(from, 0.25f, Vector2::right(), 20.f);
        ASSERT_TRUE(cast);
        EXPECT_EQ(cast.collider->gameObject().name, "twin-first");
        std::vector<RaycastHit2D> all = Physics2D::CircleCastAll(from, 0.25f, Vector2::right(), 20.f);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].collider->gameObject().name, "twin-first");
        RaycastHit2D ray = Physics2D::Raycast(from, Vector2::right(), 20.f);
        ASSERT_TRUE(ray);
        EXPECT_EQ(ray.collider->gameObject().name, "twin-first");
        // The start lies inside both twins, so this is a tie at distance 0, decided the same way.
        RaycastHit2D inside = Physics2D::Raycast({20.f, 0.1f}, Vector2::right(), 5.f);
        ASSERT_TRUE(inside);
        EXPECT_EQ(inside.collider->gameObject().name, "twin-first");
    }
}

// A collider below a chain of holders follows every change of any holder above it and of its own
// transform, in queries between the frames' steps (the holders bare, or with colliders of their
// own); scaling a holder scales the shape.
TEST(Physics2DOverlap, AColliderBelowHoldersFollowsEveryChangeAboveIt) {
    struct Change {
        const char* what;
        int level;  // 0: the top holder; depth: the collider's own object
        // A plain function pointer, so the lambdas in the table cannot capture anything; the
        // transform to change is passed in.
        void (*apply)(Transform&);
    };
    const Change changes[] = {
        {"top moved", 0, [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3{3.f, 1.f, 0.f}); }},
        {"top turned", 0, [](Transform& t) { t.SetLocalRotation(t.localRotation() + 90.f); }},
        {"top scaled", 0, [](Transform& t) { t.SetLocalScale({2.f, 2.f, 1.f}); }},
        {"next below the top moved", 1, [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3{0.f, -2.f, 0.f}); }},
        {"own object moved", -1, [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3{-2.f, 0.f, 0.f}); }},
        {"own object scaled", -1, [](Transform& t) { t.SetLocalScale({3.f, 3.f, 1.f}); }},
    };
    for (int depth : {1, 2, 5}) {
        for (bool holdersCollide : {false, true}) {
            for (const Change& change : changes) {
                // A chain of depth 1 has no second holder, so the level 1 change is skipped there.
                // The negative level of the collider's own object passes at every depth.
                if (change.level >= depth) continue;
                SCOPED_TRACE(std::string(change.what) + ", depth " + std::to_string(depth) +
                             (holdersCollide ? ", holders with colliders of their own" : ""));
                Harness harness;
                std::vector<Transform*> chain;
                for (int i = 0; i < depth; ++i) {
                    // The builder sets world positions, so every holder is placed at (1, 0.5)
                    // however deep it hangs.
                    const physics_test::Setup setup{.at = {1.f, 0.5f}, .layer = "Enemy", .parent = chain.empty() ? nullptr : chain.back()};
                    const std::string name = "holder" + std::to_string(i);
                    chain.push_back(&(holdersCollide ? MakeCircle(name, 0.2f, setup) : MakeObject(name, setup))->transform());
                }
                GameObject* child = MakeCircle("child", 0.5f, {.at = {2.f, 1.f}, .parent = chain.back()});
                harness.Step();
                // The mask admits only Default, the child's layer; the holders' own colliders are
                // on Enemy and cannot answer in its place.
                auto found = [](Vector2 p) { return Physics2D::OverlapCircle(p, 0.01f, LayerMask::GetMask({"Default"})) != nullptr; };
                // Read again at each call, because scaling a holder or the object itself changes
                // the world radius: 0.5 becomes 1 when the top is scaled by 2.
                auto radius = [&] { return 0.5f * child->transform().lossyScale().x; };
                for (int round = 0; round < 2; ++round) {  // a query between steps, then one after a step
                    Vector3 was = child->transform().position();
                    ASSERT_TRUE(found({was.x, was.y}));
                    // Expected places come from the child's transform before and after the change,
                    // so the test compares the physics world with the transform hierarchy and
                    // needs no numbers per case.
                    change.apply(change.level < 0 ? child->transform() : *chain[static_cast<size_t>(change.level)]);
                    Vector3 now = child->transform().position();
                    EXPECT_TRUE(found({now.x, now.y})) << "round " << round;
                    // Probes at 0.8 and 1.2 of the radius pin the size as well as the place: at
                    // radius 0.5 they sit 0.4 and 0.6 from the centre.
                    EXPECT_TRUE(found({now.x + 0.8f * radius(), now.y})) << "round " << round;
                    EXPECT_FALSE(found({now.x + 1.2f * radius(), now.y})) << "round " << round;
                    // The old place is checked only after a move of more than a diameter, since
                    // the shape may still cover it otherwise. Scaling the top by 2 moves the child
                    // about 1.1 while its radius grows to 1, so that check is skipped.
                    if ((Vector2{now.x, now.y} - Vector2{was.x, was.y}).magnitude() > 2.f * radius()) {
                        EXPECT_FALSE(found({was.x, was.y})) << "round " << round;
                    }
                    harness.Step();
                }
            }
        }
    }
}

TEST(Physics2DOverlap, QueriesFindBodiesWhereTheirTransformsMovedThemHoweverTheBodiesAreMade) {
    struct Case {
        const char* what;
        // Builds the scene; returns the object moved and the one whose collider is looked for.
        std::pair<GameObject*, GameObject*> (*build)();
        // Gets the same two objects that build returned; cases without a late change pass none.
        void (*afterStep)(GameObject* moved, GameObject* found);  // a change after the first step
    };
    auto none = [](GameObject*, GameObject*) {};
    const Case cases[] = {
        {"a body with its own collider",
         [] {
             GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
             return std::pair{hero, hero};
         },
         none},
        {"a body above its collider",
         [] {
             GameObject* holder = MakeObject("holder", {.at = {0.f, 0.f}, .rigidbody = true});
             return std::pair{holder, MakeCircle("child", 0.5f, {.at = {1.f, 0.f}, .parent = &holder->transform()})};
         },
         none},
        {"a body with its own collider beside a body above its collider",
         [] {
             GameObject* holder = MakeObject("holder", {.at = {0.f, 5.f}, .rigidbody = true});
             MakeCircle("child", 0.5f, {.at = {1.f, 5.f}, .parent = &holder->transform()});
             GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
             return std::pair{hero, hero};
         },
         none},
        {"a body added above a collider after a step",
         [] {
             GameObject* holder = MakeObject("holder", {.at = {0.f, 0.f}});
             // A body elsewhere in the scene, so the first step already runs with one before the
             // holder gets its own.
             MakeCircle("other", 0.5f, {.at = {0.f, 5.f}, .rigidbody = true});
             return std::pair{holder, MakeCircle("child", 0.5f, {.at = {1.f, 0.f}, .parent = &holder->transform()})};
         },
         [](GameObject* moved, GameObject*) { moved->AddComponent<Rigidbody2D>(); }},
        {"a body put under a parent after a step",
         [] {
             MakeObject("parent", {.at = {0.f, -5.f}});
             GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
             return std::pair{hero, hero};
         },
         [](GameObject* moved, GameObject*) {
             // Positions are read after this call, so the checks hold wherever the new parent
             // leaves the body.
             moved->transform().SetParent(&GameObject::Find("parent")->transform());
         }},
        {"a body whose own collider is disabled after a step, with one left on a child",
         [] {
             GameObject* hero = MakeCircle("hero", 0.5f, {.at = {0.f, 0.f}, .rigidbody = true});
             // The child's collider is the one looked for, because the body's own is switched off
             // after the first step and must not be what the body's movement depends on.
             return std::pair{hero, MakeCircle("child", 0.5f, {.at = {1.f, 0.f}, .parent = &hero->transform()})};
         },
         [](GameObject* moved, GameObject*) { moved->GetComponent<Collider2D>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before build runs, as the builders create their objects in the engine it sets up.
        Harness harness;
        auto [moved, probe] = c.build();
        harness.Step();
        // No step follows, so the first queries below must take in this change and the first move
        // together.
        c.afterStep(moved, probe);
        auto found = [](Vector3 p) { return Physics2D::OverlapCircle({p.x, p.y}, 0.05f) != nullptr; };
        for (int round = 0; round < 3; ++round) {
            // Two moves in one frame with a query after each, then a step.
            for (int move = 0; move < 2; ++move) {
                const Vector3 was = probe->transform().position();
                // A move of about 3 units clears the radius of 0.5, so the old place must be empty
                // afterwards. When the moved object is the parent, the probe's own transform is
                // never written to, and its new place follows from the hierarchy.
                moved->transform().SetPosition(moved->transform().position() + Vector3{3.f, 0.5f, 0.f});
                const Vector3 now = probe->transform().position();
                EXPECT_TRUE(found(now)) << "round " << round << ", move " << move;
                EXPECT_FALSE(found(was)) << "round " << round << ", move " << move;
            }
            // A body moves on by its velocity from where its transform put it.
            auto* body = moved->GetComponent<Rigidbody2D>();
            // Read before the step, so that the step's own movement can be told apart from the two
            // moves.
            const Vector3 placed = moved->transform().position();
            if (body) body->SetVelocity({6.f, 0.f});
            harness.Step();
            // At velocity 6 a step of 1/60 second adds 0.1 to x. The velocity must act from the
            // place the transform set, not from where the body was before the moves.
            EXPECT_NEAR(moved->transform().position().x, placed.x + (body ? 6.f / 60.f : 0.f), 1e-4f) << "round " << round;
            // An unchanged y also means that nothing pulls the body down during the step.
            EXPECT_FLOAT_EQ(moved->transform().position().y, placed.y) << "round " << round;
            // Stopped again, so the next round starts from rest and its step moves the body by the
            // velocity set there alone.
            if (body) body->SetVelocity({});
        }
    }
}
