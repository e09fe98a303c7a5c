#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform;

// A load with three preparation jobs once never finished: 0.9f * 3 / 3 is just below 0.9 in
// float, so it never counted as ready. Every number of jobs must reach 0.9 and be let in.
TEST(Scenes, ABackgroundLoadWithAnyNumberOfPreparationJobsFinishes) {
    for (int jobs = 0; jobs <= 12; ++jobs) {
        SCOPED_TRACE(jobs);
        Harness harness;
        SceneManager::Register("TestJobs", [] { GameObject::Create("loaded"); });
        SceneManager::RegisterPreparation("TestJobs", [jobs] { return std::vector<std::function<void()>>(jobs, [] {}); });
        auto op = SceneManager::LoadSceneAsync("TestJobs");
        ASSERT_NE(op, nullptr);
        harness.Step(jobs + 2);
        EXPECT_TRUE(op->isDone);
        EXPECT_NE(GameObject::Find("loaded"), nullptr);
        SceneManager::RegisterPreparation("TestJobs", nullptr);
    }
}

// A scene load in the frame an object was made under an older one freed the older one first and
// then read it through the new one's parent link (found by AddressSanitizer: a toast made under the
// menu's high layer, then the next scene loaded). Both go; the new scene is built.
TEST(Scenes, ALoadFreesObjectsMadeThisFrameUnderOlderOnesSafely) {
    Harness harness;
    SceneManager::Register("TestAfter", [] { GameObject::Create("after"); });
    GameObject* layer = GameObject::Create("layer");
    GameObject::Create("older", &layer->transform());
    harness.Step();
    GameObject* fresh = GameObject::Create("fresh", &layer->transform());
    GameObject::Create("freshChild", &fresh->transform());
    ASSERT_TRUE(harness.LoadScene("TestAfter"));
    EXPECT_EQ(GameObject::Find("layer"), nullptr);
    EXPECT_EQ(GameObject::Find("fresh"), nullptr);
    EXPECT_NE(GameObject::Find("after"), nullptr);
}
