/*
 * Checks that a status object outlives a pause and goes on the very frame its scaled time runs
 * out.
 */
#include "services/StatusController.h"

#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(StatusController, RemovesItsObjectAfterItsDurationOfGameTime) {
    Harness harness;
    GameObject* object = GameObject::Create("Status");
    Engine::Current().BeginBuild();
    object->AddComponent<StatusController>()->duration = 1.5f;
    Engine::Current().EndBuild();
    Ref<GameObject> status(object);
    harness.Step(30);
    Time::timeScale = 0.f;  // paused for a second: it waits
    harness.Step(60);
    Time::timeScale = 1.f;
    // 30 + 59 frames are one short of the 90 that make 1.5 s; the 60 paused ones add nothing.
    harness.Step(59);
    EXPECT_TRUE(status);
    harness.Step();
    EXPECT_FALSE(status);
}
