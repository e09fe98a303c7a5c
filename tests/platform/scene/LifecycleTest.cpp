#include "platform/app/Harness.h"
#include "platform/input/Gestures.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> g_events;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
public:
    std::string label = "r";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(label, parent);
    auto* r = o->AddComponent<Recorder>();
    r->label = label;  // set after Awake: only the hooks from here on carry the label
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Harness harness;
};

}  // namespace

TEST_F(Lifecycle, HooksRunInFrameOrderAndStartComesOnceBeforeTheFirstUpdate) {
    MakeRecorder("a");
    g_events.clear();
    harness.Step(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, TemplatesAwakeAfterTheirConfiguredValuesAreSet) {
    Resources::Register("Test/Recorder", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->label = "configured";
    });
    GameObject* o = Resources::Instantiate("Test/Recorder", Vector3{1, 2, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
    EXPECT_EQ(o->name, "Recorder");
    EXPECT_FLOAT_EQ(o->transform().position().y, 2.f);
}

TEST_F(Lifecycle, AnObjectCreatedDuringUpdateFirstUpdatesOnTheNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            MakeRecorder("child");
            g_events.push_back("spawned");
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    harness.Step();
    EXPECT_EQ(g_events.back(), "spawned");  // the child's Awake/OnEnable ran before its label was set
    g_events.clear();
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAndReactivatingCallsDisableAndEnableButNotStartAgain) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", &parent->transform());
    harness.Step();
    g_events.clear();
    parent->gameObject().SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    g_events.clear();
    harness.Step();
    EXPECT_TRUE(g_events.empty());
    parent->gameObject().SetActive(true);
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "p.Update", "c.Update", "p.LateUpdate",
                                                  "c.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentOnAnInactiveObjectAwakesWhenTheObjectFirstBecomesActive) {
    GameObject* o = GameObject::Create("sleeper");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "s";
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesTheObjectOutOfPlayAtOnceAndEveryRefReadsGone) {
    Recorder* r = MakeRecorder("d");
    harness.Step();
    Ref<GameObject> objectRef(&r->gameObject());
    Ref<Recorder> componentRef(r);
    g_events.clear();
    Destroy(&r->gameObject());
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(g_events, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    g_events.clear();
    harness.Step(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(GameObject::Find("d"), nullptr);
}

TEST_F(Lifecycle, DestroyingAndCreatingWhileTheListIsWalkedIsSafe) {
    // Each killer destroys the next object in line and creates a new one, every frame.
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) Destroy(victim.get());
            auto* fresh = GameObject::Create("fresh");
            fresh->AddComponent<Killer>()->victim = Ref<GameObject>(&gameObject());
        }
    };
    std::vector<Killer*> killers;
    for (int i = 0; i < 20; ++i) killers.push_back(GameObject::Create("k")->AddComponent<Killer>());
    for (int i = 0; i + 1 < 20; ++i) killers[i]->victim = Ref<GameObject>(&killers[i + 1]->gameObject());
    harness.Step(10);
    EXPECT_FALSE(harness.engine().AllObjects().empty());
}

TEST_F(Lifecycle, DestroyWithADelayWaitsInScaledTime) {
    Recorder* r = MakeRecorder("late");
    Ref<GameObject> ref(&r->gameObject());
    Destroy(&r->gameObject(), 0.5f);
    harness.StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    Time::timeScale = 0.f;
    harness.Step(120);
    EXPECT_TRUE(ref);
    Time::timeScale = 1.f;
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Scenes, LoadingASceneReplacesEverythingButPersistentObjects) {
    Harness harness;
    SceneManager::Register("TestA", [] { GameObject::Create("inA"); });
    SceneManager::Register("TestB", [] { GameObject::Create("inB"); });
    ASSERT_TRUE(harness.LoadScene("TestA"));
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keptChild = GameObject::Create("keptChild", &keeper->transform());
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("TestB");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");  // applied at the end of the frame
    harness.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
}

TEST(Scenes, AnUnregisteredSceneIsLoggedAndChangesNothing) {
    Harness harness;
    SceneManager::Register("TestA", [] { GameObject::Create("inA"); });
    harness.LoadScene("TestA");
    Log::StartCapture();
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    harness.Step();
    EXPECT_TRUE(Log::CapturedContains("NoSuchScene"));
    Log::StopCapture();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");
    EXPECT_NE(GameObject::Find("inA"), nullptr);
}

TEST(Scenes, ABackgroundLoadReportsProgressAndWaitsForActivation) {
    Harness harness;
    int jobsRun = 0;
    SceneManager::Register("TestSlow", [] { GameObject::Create("slow"); });
    SceneManager::RegisterPreparation("TestSlow", [&jobsRun] {
        return std::vector<std::function<void()>>(4, [&jobsRun] { ++jobsRun; });
    });
    auto op = SceneManager::LoadSceneAsync("TestSlow");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        harness.Step();
        seen.push_back(op->progress);
    }
    EXPECT_EQ(jobsRun, 4);
    EXPECT_FLOAT_EQ(seen.front(), 0.225f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("slow"), nullptr);
    op->allowSceneActivation = true;
    harness.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_NE(GameObject::Find("slow"), nullptr);
}

TEST(Resources, AnUnknownPathReturnsNoneAndLogsThePath) {
    Harness harness;
    Log::StartCapture();
    EXPECT_EQ(Resources::Instantiate("Enemies/Monster_Nobody"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("Enemies/Monster_Nobody"));
    Log::StopCapture();
}

namespace {
struct LateModule : EngineModule {
    explicit LateModule(Engine&) {}
};
}  // namespace

TEST(Engine, AModuleCreatedInsideAnInputHandlerIsSafe) {
    Harness harness;
    int id = Gestures::Subscribe(GestureKind::TouchDown, [](const Gesture&) { Engine::Current().Module<LateModule>(); });
    Gestures::QueueTap({100.f, 100.f});
    harness.Step(3);
    EXPECT_NE(harness.engine().FindModule<LateModule>(), nullptr);
    Gestures::Unsubscribe(id);
}

namespace {
// Makes a new object from its OnDestroy: under its own (dying) object or at the root.
struct Spawner : Component {
    bool underSelf = false;
    void OnDestroy() override {
        GameObject* made = GameObject::Create("madeInOnDestroy", underSelf ? &transform() : nullptr);
        made->AddComponent<Spawner>();  // which spawns again when it goes: a chain the teardown must end
    }
};
}  // namespace

TEST(Engine, ObjectsMadeWhileTheSceneIsTornDownNeverReachTheNextSceneOrFreedParents) {
    Harness harness;
    SceneManager::Register("TestTorn", [] {});
    for (int i = 0; i < 64; ++i) GameObject::Create("spawner")->AddComponent<Spawner>()->underSelf = i % 2 == 0;
    Log::StartCapture();
    ASSERT_TRUE(harness.LoadScene("TestTorn"));
    harness.Step(2);
    Log::StopCapture();
    // Whatever the hooks made during the load was destroyed with it (no parent points to freed memory).
    for (GameObject* o : harness.engine().AllObjects()) {
        EXPECT_EQ(o->transform().parent(), nullptr) << o->name;
    }
}

TEST(Engine, ASubtreeMovedUnderAPersistentObjectSurvivesSceneLoadsWhole) {
    Harness harness;
    SceneManager::Register("TestNext", [] {});
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    GameObject* panel = GameObject::Create("panel");
    GameObject* label = GameObject::Create("label", &panel->transform());
    panel->transform().SetParent(&keeper->transform());
    harness.LoadScene("TestNext");
    harness.Step();
    EXPECT_EQ(GameObject::Find("panel"), panel);
    EXPECT_EQ(GameObject::Find("label"), label);
    EXPECT_EQ(panel->transform().childCount(), 1);
}

TEST(Scenes, ALoadThatReplacesABackgroundLoadEndsItAsCancelled) {
    Harness harness;
    SceneManager::Register("TestSlowA", [] {});
    SceneManager::Register("TestB", [] {});
    auto op = SceneManager::LoadSceneAsync("TestSlowA");
    op->allowSceneActivation = false;
    harness.Step(3);
    SceneManager::LoadScene("TestB");
    harness.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->cancelled);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
}
