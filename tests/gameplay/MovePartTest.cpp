// A chain member's move hands back where it now stands, exactly as a later reading of its
// position would give it, on a root object and on one under a turned and scaled parent; its
// depth (z) is kept.
#include "gameplay/common/MovePart.h"
#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

TEST(MovePart, MoveToReturnsThePositionItLeavesAndKeepsTheDepth) {
    struct Case {
        const char* name;
        bool parented;
        Vector3 parentAt;
        float parentDegrees;
        Vector3 parentScale;
    };
    const Case cases[] = {
        {"a root object", false, {}, 0.f, {1.f, 1.f, 1.f}},
        {"under a moved parent", true, {3.3f, -1.7f, 0.4f}, 0.f, {1.f, 1.f, 1.f}},
        {"under a turned, scaled parent", true, {-2.1f, 5.9f, 0.f}, 33.f, {1.3f, 0.7f, 1.f}},
    };
    const Vector2 targets[] = {{0.1f, 0.2f}, {-7.37f, 10.013f}, {1e-3f, -11.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Harness harness;
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition(c.parentAt);
        parent->transform().SetRotation(c.parentDegrees);
        parent->transform().SetLocalScale(c.parentScale);
        GameObject* member = GameObject::Create("Member", c.parented ? &parent->transform() : nullptr);
        auto* part = member->AddComponent<MovePart>();
        member->transform().SetPosition({1.f, 1.f, 0.25f});
        const float depth = member->transform().position().z;
        for (Vector2 target : targets) {
            Vector2 moved = part->MoveTo(target);
            EXPECT_EQ(moved, part->position()) << target.x << ", " << target.y;
            EXPECT_NEAR(moved.x, target.x, 1e-4f);
            EXPECT_NEAR(moved.y, target.y, 1e-4f);
            EXPECT_NEAR(member->transform().position().z, depth, 1e-5f);
            if (!c.parented) {
                EXPECT_EQ(moved, target) << "a root object stands exactly there";
            }
        }
    }
}
