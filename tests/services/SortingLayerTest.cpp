/*
 * Moves a sprite up and down at several frame rates and checks that its z becomes a tenth of its
 * y, but only when the periodic refresh comes round.
 */
#include "services/SortingLayer.h"

#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SortingLayer, DepthFollowsHeightAtTheNextRefreshAtMostAPeriodLater) {
    // Frame rates whose frame times sum in float to exactly, above and just below 0.1 s.
    for (int fps : {60, 30, 100}) {
        SCOPED_TRACE(fps);
        Harness harness({.deltaTime = 1.f / static_cast<float>(fps)});
        GameObject* sprite = GameObject::Create("Enemy");
        sprite->transform().SetLocalPosition({3.f, 5.f, 0.f});
        sprite->AddComponent<SortingLayer>();
        // 6, 3 and 10 frames for 60, 30 and 100 fps; one frame earlier z must still be 0.
        int framesPerPeriod = fps / 10;
        harness.Step(framesPerPeriod - 1);
        EXPECT_EQ(sprite->transform().position().z, 0.f);
        harness.Step();
        EXPECT_EQ(sprite->transform().position().z, 0.5f);
        EXPECT_EQ(sprite->transform().position().x, 3.f);

        // x and z are passed back unchanged, so -1.2 can come only from the refresh.
        sprite->transform().SetLocalPosition({sprite->transform().localPosition().x, -12.f, sprite->transform().localPosition().z});
        harness.Step(framesPerPeriod);
        EXPECT_EQ(sprite->transform().position().z, -1.2f);
    }
}
