/*
 * Checks a collider's world bounds against hand-worked boxes, then asks Physics2D whether its
 * world holds the shape in the same place. Each case hangs one circle or box under a parent that
 * may be turned, sets the child's local rotation, scale and offset, and reads bounds() with no
 * step in between. The cases share one harness, so the scene is emptied after each.
 */
#include "platform/physics/PhysicsTestScene.h"

#include "platform/app/Harness.h"
#include "platform/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace physics_test;

TEST(Collider2D, BoundsFollowScaleRotationOffsetAndParents) {
    Harness harness;
    // The half sides 1 and 0.5 each add their length times cos 45°, giving about 1.06 on both
    // axes.
    const float diagonal = 1.5f * std::sqrt(0.5f);  // half of (2 + 1) turned by 45°
    struct Case {
        const char* name;
        bool box;
        Vector2 size;  // box size, or (radius, -) for a circle
        Vector2 at;
        float rotation;
        Vector2 scale;
        Vector2 offset;
        float parentRotation;
        Bounds2D expected;
    };
    // In the first case the offset 0.5 is scaled to 1, putting the centre at (2, 2), and the
    // radius becomes 1, hence 1 to 3 on both axes.
    const Case cases[] = {
        {"scaled circle with offset", false, {0.5f, 0.f}, {1.f, 2.f}, 0.f, {2.f, 2.f}, {0.5f, 0.f}, 0.f, {{1.f, 1.f}, {3.f, 3.f}}},
        {"circle scaled unevenly takes the larger", false, {0.5f, 0.f}, {0.f, 0.f}, 0.f, {1.f, -3.f}, {}, 0.f,
         {{-1.5f, -1.5f}, {1.5f, 1.5f}}},
        {"box turned a quarter", true, {2.f, 1.f}, {0.f, 0.f}, 90.f, {1.f, 1.f}, {}, 0.f, {{-0.5f, -1.f}, {0.5f, 1.f}}},
        {"box turned 45°", true, {2.f, 1.f}, {0.f, 0.f}, 45.f, {1.f, 1.f}, {}, 0.f,
         {{-diagonal, -diagonal}, {diagonal, diagonal}}},
        {"offset turned with the parent", true, {1.f, 1.f}, {0.f, 0.f}, 0.f, {1.f, 1.f}, {1.f, 0.f}, 90.f,
         {{-0.5f, 0.5f}, {0.5f, 1.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        parent->transform().SetLocalRotation(c.parentRotation);
        GameObject* o = c.box ? MakeBox("box", c.size, {.at = c.at, .parent = &parent->transform()})
                              : MakeCircle("circle", c.size.x, {.at = c.at, .parent = &parent->transform()});
        // The builder set a world rotation of 0, which would cancel the parent's turn; a local 0
        // lets the parent's 90° carry the offset (1, 0) round to (0, 1).
        o->transform().SetLocalRotation(c.rotation);  // relative to the parent
        o->transform().SetLocalScale({c.scale.x, c.scale.y, 1.f});
        auto* collider = o->GetComponent<Collider2D>();
        collider->SetOffset(c.offset);
        Bounds2D b = collider->bounds();
        EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-5f);
        EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-5f);
        EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-5f);
        EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-5f);
        // The world agrees: the shape reaches the middle of each side of its bounds' box for circles
        // and straight boxes, and never past the bounds.
        Vector2 centre = b.center();
        EXPECT_EQ(Physics2D::OverlapCircle(centre, 0.01f), collider);
        // A probe of radius 0.01 placed 0.02 past the edge leaves a gap of 0.01.
        EXPECT_EQ(Physics2D::OverlapCircle({b.max.x + 0.02f, centre.y}, 0.01f), nullptr);
        EXPECT_EQ(Physics2D::OverlapCircle({centre.x, b.min.y - 0.02f}, 0.01f), nullptr);
        // Without this, a shape left at the origin could answer the next case's probes.
        Destroy(parent);
        harness.Step();
    }
}
