// Reduced motion in a real stage: a bomb shakes the view only without it, and losing a hero
// marks the hero counter without the pop.
#include "gameplay/StageScene.h"

#include "core/EventNames.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/pickups/HeroLossFlash.h"
#include "platform/device/Accessibility.h"
#include "platform/render/Camera.h"

using namespace stage_test;

namespace {
class ReducedMotionStage : public StageScene {
protected:
    // The reduced-motion setting is static and outlives the stage, so it is put back here or the
    // next test would inherit it.
    void TearDown() override {
        platform::Accessibility::SetReducedMotion(false);
        StageScene::TearDown();
    }
};
}  // namespace

TEST_F(ReducedMotionStage, ABombShakesTheViewOnlyWithFullMotionAndTheLossCounterDoesNotPop) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Set before Open, so the stage is built with the setting already in force. Open also
        // drops the previous harness, so the second pass does not see the first pass's bomb or
        // loss.
        platform::Accessibility::SetReducedMotion(reduced);
        Open({.tail = {1, 2}});
        Step(5);
        auto* map = harness->engine().FindObjectOfType<EffectMap>();
        auto* camera = platform::Camera::main();
        ASSERT_TRUE(map && camera);
        map->BombAt({0.f, 0.f, 0.f});
        // Keeps the peak over 20 frames, since a shake's offset can be close to zero in any single
        // frame.
        float shake = 0.f;
        for (int i = 0; i < 20; ++i) {
            Step();
            shake = std::max(shake, camera->shakeOffset.magnitude());
        }
        // One comparison checks both passes: the peak must exceed 0.02 with full motion and must
        // not with reduced motion.
        EXPECT_EQ(shake > 0.02f, !reduced) << shake;

        auto* flash = harness->engine().FindObjectOfType<HeroLossFlash>();
        ASSERT_NE(flash, nullptr);
        EventManager::TriggerEvent(Events::HeroesKiller, 1);
        Step(3);
        EXPECT_TRUE(flash->flashing()) << "the loss shows either way";
        EXPECT_EQ(flash->transform().localScale().x > 1.01f, !reduced);
    }
}
