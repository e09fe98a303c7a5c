/*
 * Ties an effect object's lifetime to its skeleton animation: the object goes when the first pass
 * ends, even if the animation loops, and stays if there is no animation to watch.
 */
#include "services/FinishAnim.h"

#include "platform/app/Harness.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(FinishAnim, DestroysItsObjectAtTheFirstCompletionLoopedOrNot) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        Harness harness;
        GameObject* effect = GameObject::Create("Effect_Hp");
        auto* skeleton = effect->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData("EffectGamePlay/Effect_Hp");
        skeleton->effectLength = 0.5f;
        skeleton->SetAnimation(0, "animation", loop);
        effect->AddComponent<FinishAnim>()->skeletonAnim = skeleton;
        Ref<GameObject> alive(effect);
        // At 60 steps a second, the 0.5 s effect lasts 30 steps: after 29 the object must still
        // exist, and the 30th removes it.
        harness.Step(29);
        EXPECT_TRUE(alive);
        harness.Step();
        EXPECT_FALSE(alive);
    }
}

TEST(FinishAnim, WithoutAnAnimationItSaysSoAndTheObjectStays) {
    Harness harness;
    Log::StartCapture();
    Ref<GameObject> object(GameObject::Create("Effect"));
    object->AddComponent<FinishAnim>();
    harness.Step(60);
    EXPECT_TRUE(object);
    EXPECT_TRUE(Log::CapturedContains("no skeleton animation to wait for"));
    Log::StopCapture();
}
