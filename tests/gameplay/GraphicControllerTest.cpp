// A character's look is drawn in the order of its height on the map: after a frame its depth is
// its world height / 10 less its parent's depth, under any parent (or none).
#include "gameplay/common/GraphicController.h"
#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Vector3;

TEST(GraphicController, TheDepthIsTheWorldHeightOverTenLessTheParentsDepth) {
    struct Case {
        const char* name;
        int parents;  // 0: a root object; 2: under a parent that has a parent of its own
        Vector3 at;
        float degrees;
        Vector3 scale;
        Vector3 local;
    };
    const Case cases[] = {
        {"no parent", 0, {}, 0.f, {1.f, 1.f, 1.f}, {0.3f, -4.7f, 2.f}},
        {"under a character", 1, {2.5f, 3.7f, 0.f}, 0.f, {1.f, 1.f, 1.f}, {0.f, 0.f, 0.f}},
        {"under a character with a depth", 1, {-7.1f, -9.35f, 0.42f}, 0.f, {1.f, 1.f, 1.f}, {0.1f, 0.35f, 0.f}},
        {"under a turned character", 1, {1.f, 2.f, 0.f}, 90.f, {1.f, 1.f, 1.f}, {0.5f, 0.25f, 0.f}},
        {"under a scaled character", 1, {1.f, 2.f, 0.f}, 0.f, {-1.f, 1.3f, 1.f}, {0.5f, 0.25f, 0.f}},
        {"two parents deep", 2, {4.f, -3.3f, 0.2f}, 0.f, {1.f, 1.f, 1.f}, {0.f, 0.7f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Harness harness;
        platform::Transform* parent = nullptr;
        for (int i = 0; i < c.parents; ++i) {
            GameObject* p = GameObject::Create("Parent", parent);
            p->transform().SetLocalPosition(c.at);
            p->transform().SetLocalRotation(c.degrees);
            p->transform().SetLocalScale(c.scale);
            parent = &p->transform();
        }
        GameObject* look = GameObject::Create("Graphic", parent);
        look->transform().SetLocalPosition(c.local);
        look->AddComponent<GraphicController>();
        for (float rise : {0.f, 1.25f}) {
            if (parent) parent->SetLocalPosition(parent->localPosition() + Vector3{0.f, rise, 0.f});
            harness.Step();
            const platform::Transform& t = look->transform();
            const float parentDepth = parent ? parent->position().z : 0.f;
            EXPECT_EQ(t.localPosition().z, t.position().y * GraphicController::kDepthPerUnit - parentDepth) << rise;
            EXPECT_EQ(t.localPosition().x, c.local.x);
            EXPECT_EQ(t.localPosition().y, c.local.y);
        }
    }
}
