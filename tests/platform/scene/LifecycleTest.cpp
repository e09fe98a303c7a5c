/*
 * Runs small scenes frame by frame and checks which lifecycle hooks the engine calls, in what
 * order and in which frame, as well as how scenes load, prepare and replace one another.
 * Components write their hooks to one shared event list; a test sets up objects, clears the list,
 * steps the harness and compares the list with the expected sequence. Clearing at the right moment
 * matters, because hooks that run while objects are being set up land in the same list. The later
 * tests change the set of objects while the engine is walking it, from hooks, input handlers,
 * preparation jobs or scene teardown. Tables of cases use a new harness for each case where
 * leftovers of an earlier one would disturb the result.
 */
#include "platform/app/Harness.h"
#include "platform/input/Gestures.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the tests and outliving them, so a test must clear it before it compares; the fixture
// does so at its start, and the plain tests that read it do it themselves.
std::vector<std::string> g_events;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
public:
    // An active object wakes its component inside AddComponent, before a caller can set the label,
    // so those first hooks are logged as "r.Awake" and "r.OnEnable".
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

// The harness is a member, so it is built before SetUp runs and lives until the test is over; the
// list is therefore cleared after the engine exists.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Harness harness;
};

}  // namespace

TEST_F(Lifecycle, HooksRunInFrameOrderAndStartComesOnceBeforeTheFirstUpdate) {
    MakeRecorder("a");
    // Drops the Awake and OnEnable that making the recorder has just logged.
    g_events.clear();
    harness.Step(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, TemplatesAwakeAfterTheirConfiguredValuesAreSet) {
    // The hooks of a component added inside a template wait until this function has returned. That
    // is why the label is already "configured" in Awake, unlike with MakeRecorder, where it comes
    // too late.
    Resources::Register("Test/Recorder", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->label = "configured";
    });
    GameObject* o = Resources::Instantiate("Test/Recorder", Vector3{1, 2, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
    // The object takes the last part of the template's path as its name.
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
    // Had the child started or updated in the frame it was made, its events would follow "spawned"
    // and the last entry would be another one.
    EXPECT_EQ(g_events.back(), "spawned");  // the child's Awake/OnEnable ran before its label was set
    g_events.clear();
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

namespace {

// Wakes like a Recorder; its Awake may instantiate a template (a build of its own, nested in the
// build that is waking it) and tells whether the component added before it had woken already.
class Builder : public Component {
public:
    std::string label;
    std::string instantiates;         // template to instantiate from Awake
    // Set by the builder functions before any hook runs, so Awake can rely on it.
    Ref<Builder> before;              // the component added before it, if any
    bool sawBeforeAwake = false;
    void Awake() override {
        // Without a predecessor there is nothing to wait for, so the check counts as passed.
        sawBeforeAwake = !before || before->awake;
        g_events.push_back(label + ".Awake");
        if (!instantiates.empty()) Resources::Instantiate(instantiates);
        g_events.push_back(label + ".AwakeEnd");
        // Set last, so a component woken while this Awake is still running, for instance during
        // the nested instantiation, would find it false.
        awake = true;
    }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    bool awake = false;
};

// A template of two components (one on a child object); the first instantiates `inner` from its Awake.
void RegisterPair(const std::string& path, const std::string& prefix, const std::string& inner) {
    // The strings are captured by value, because the function runs at instantiation, long after
    // RegisterPair has returned.
    Resources::Register(path, [prefix, inner](GameObject& root) {
        auto* first = root.AddComponent<Builder>();
        first->label = prefix + "1";
        first->instantiates = inner;
        // The second component sits on a child object, so the order is checked across the objects
        // of a template and not just within one.
        auto* second = GameObject::Create(prefix + "child", &root.transform())->AddComponent<Builder>();
        second->label = prefix + "2";
        second->before = first;
    });
}

}  // namespace

// The outer template's second component must not wake inside the first one's Awake, however deep
// the templates instantiated from Awake go.
TEST_F(Lifecycle, AwakeKeepsItsOrderWhenAnAwakeInstantiatesTemplates) {
    struct Case {
        const char* name;
        int depth;  // templates instantiated one inside the other's Awake
        std::vector<std::string> order;
    };
    // Read the lists as nested brackets: everything the inner template logs falls between
    // "a1.Awake" and "a1.AwakeEnd", and a2 wakes only after a1 has also had its OnEnable. With two
    // levels, c1 and c2 sit inside b1's Awake in the same way.
    const Case cases[] = {
        {"one level", 1,
         {"a1.Awake", "b1.Awake", "b1.AwakeEnd", "b1.OnEnable", "b2.Awake", "b2.AwakeEnd", "b2.OnEnable", "a1.AwakeEnd",
          "a1.OnEnable", "a2.Awake", "a2.AwakeEnd", "a2.OnEnable"}},
        {"two levels", 2,
         {"a1.Awake", "b1.Awake", "c1.Awake", "c1.AwakeEnd", "c1.OnEnable", "c2.Awake", "c2.AwakeEnd", "c2.OnEnable",
          "b1.AwakeEnd", "b1.OnEnable", "b2.Awake", "b2.AwakeEnd", "b2.OnEnable", "a1.AwakeEnd", "a1.OnEnable",
          "a2.Awake", "a2.AwakeEnd", "a2.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefixes = "abc";
        for (int level = 0; level <= c.depth; ++level) {
            // With depth 1, level 0 is registered as Test/Nest0 and names Test/Nest1 as its inner
            // template. The second case registers both paths again, this time with Test/Nest1
            // naming Test/Nest2.
            std::string inner = level < c.depth ? "Test/Nest" + std::to_string(level + 1) : "";
            RegisterPair("Test/Nest" + std::to_string(level), std::string(1, prefixes[level]), inner);
        }
        g_events.clear();
        ASSERT_NE(Resources::Instantiate("Test/Nest0"), nullptr);
        EXPECT_EQ(g_events, c.order);
        // The builders are gathered into a list of their own from every object in the engine,
        // which also reaches the ones the nested templates made and the test holds no pointer to.
        for (Builder* b : [&] {
                 std::vector<Builder*> all;
                 for (GameObject* o : harness.engine().AllObjects())
                     if (auto* builder = o->GetComponent<Builder>()) all.push_back(builder);
                 return all;
             }())
            EXPECT_TRUE(b->sawBeforeAwake) << b->label << " woke before the component added ahead of it";
        // Both cases share the fixture's harness, so the objects of this one must go, or the next
        // scan would find their builders as well.
        for (GameObject* o : harness.engine().AllObjects()) Destroy(o);
        harness.Step();
    }
}

// The same nesting inside a scene build: the scene's own components keep their order too.
TEST_F(Lifecycle, ASceneBuilderWhoseComponentsInstantiateTemplatesWakesThemInOrder) {
    RegisterPair("Test/NestScene", "t", "");
    SceneManager::Register("TestNested", [] {
        auto* first = GameObject::Create("first")->AddComponent<Builder>();
        first->label = "s1";
        first->instantiates = "Test/NestScene";
        auto* second = GameObject::Create("second")->AddComponent<Builder>();
        second->label = "s2";
        second->before = first;
    });
    // The list has been empty since SetUp, so it holds just what the load caused. The template
    // made in s1's Awake wakes completely inside it, while s2, already built by then, still waits
    // its turn.
    ASSERT_TRUE(harness.LoadScene("TestNested"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"s1.Awake", "t1.Awake", "t1.AwakeEnd", "t1.OnEnable", "t2.Awake",
                                                  "t2.AwakeEnd", "t2.OnEnable", "s1.AwakeEnd", "s1.OnEnable",
                                                  "s2.Awake", "s2.AwakeEnd", "s2.OnEnable"}));
}

namespace {

// Makes the object "made" (a Recorder) once, from the place named by the case.
enum class MadeIn { Input, Button, Trigger, ScheduledCall, Routine, Update, LateUpdate };

struct Maker : Component {
    MadeIn place = MadeIn::Update;
    bool armed = false;  // the test arms it after the first frame
    bool made = false;
    // Can be called from a hook in every frame, yet makes one object at most. The recorder's own
    // Awake and OnEnable are logged as "r.", and "madeNow" has no dot after "made", so the test's
    // filter for "made." passes over all three.
    void Make() {
        if (made || !armed) return;
        made = true;
        MakeRecorder("made");
        g_events.push_back("madeNow");
    }
    void Update() override {
        if (place == MadeIn::Update) Make();
    }
    void LateUpdate() override {
        if (place == MadeIn::LateUpdate) Make();
    }
    void OnTriggerEnter2D(Collider2D&) override {
        if (place == MadeIn::Trigger) Make();
    }
    // The wait moves the creation out of the StartRoutine call and into a later frame's routine
    // processing.
    Routine MakeLater() {
        co_await NextFrame();
        Make();
    }
};

}  // namespace

TEST(CreationPlaces, AnObjectMadeAnywhereInAFrameGetsItsFirstStartAndUpdateInTheNextFrame) {
    struct Case {
        const char* name;
        MadeIn place;
    };
    const Case cases[] = {
        {"input handler", MadeIn::Input},   {"button press", MadeIn::Button},
        {"trigger", MadeIn::Trigger},       {"scheduled call", MadeIn::ScheduledCall},
        {"routine", MadeIn::Routine},       {"Update", MadeIn::Update},
        {"LateUpdate", MadeIn::LateUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness local;
        GameObject* host = GameObject::Create("maker");
        auto* maker = host->AddComponent<Maker>();
        maker->place = c.place;
        // Zero means that nothing was subscribed; only the input case changes it.
        int subscription = 0;
        switch (c.place) {
            case MadeIn::Input:
                subscription = Gestures::Subscribe(GestureKind::TouchDown, [maker](const Gesture&) { maker->Make(); });
                Gestures::QueueTap({100.f, 100.f});
                break;
            case MadeIn::Button: {
                Canvas* canvas = ui::MakeCanvas("Canvas");
                ui::MakeButton(canvas->transform(), "OnclickMake", "UI/Button", {}, {400.f, 200.f}, [maker] { maker->Make(); });
                // The tap has to land on the button, since the press is what calls Make here.
                Gestures::QueueTap({540.f, 960.f});
                break;
            }
            case MadeIn::Trigger: {
                // Neither object is given a position, so the two colliders overlap from the start
                // and the trigger fires without any movement.
                host->AddComponent<CircleCollider2D>()->isTrigger = true;
                host->AddComponent<Rigidbody2D>();
                GameObject::Create("other")->AddComponent<CircleCollider2D>()->isTrigger = true;
                break;
            }
            case MadeIn::ScheduledCall: maker->Invoke("Make", 0.f, [maker] { maker->Make(); }); break;
            case MadeIn::Routine: maker->StartRoutine(maker->MakeLater()); break;
            // Update and LateUpdate need no set-up, because the maker's own hooks call Make.
            default: break;
        }
        // Armed once the set-up is complete, so nothing that happens while the case is being
        // prepared can make the object early.
        maker->armed = true;
        g_events.clear();
        // The places are reached after different numbers of frames, so the loop stops right after
        // the frame in which the object was made. Ten frames are the limit for a case that never
        // gets there.
        for (int frame = 0; frame < 10 && !maker->made; ++frame) local.Step();
        ASSERT_TRUE(maker->made);
        // Keeps only the entries that begin with "made.", which are the hooks that ran after the
        // label was set: Start, Update and LateUpdate, but not Awake or OnEnable.
        auto madeEvents = [] {
            std::vector<std::string> out;
            for (const auto& e : g_events)
                if (e.rfind("made.", 0) == 0) out.push_back(e);
            return out;
        };
        EXPECT_TRUE(madeEvents().empty()) << "in the frame it was made: " << ::testing::PrintToString(madeEvents());
        g_events.clear();
        local.Step();
        EXPECT_EQ(madeEvents(), (std::vector<std::string>{"made.Start", "made.Update", "made.LateUpdate"}));
        // The handler captures the maker, which belongs to this case's harness, so it must not
        // stay subscribed into the next case.
        if (subscription) Gestures::Unsubscribe(subscription);
    }
}

// The update walks pass over objects whose components turned out to have nothing to update: one
// that gains a component with hooks, or whose components change, takes part again in its place.
TEST_F(Lifecycle, AnObjectWithNothingToUpdateTakesPartAgainInItsPlaceOnceItHasSomething) {
    // Overrides no hook, so an object carrying it alone has nothing to do in a frame.
    class Quiet : public Component {};
    GameObject* quiet = GameObject::Create("quiet");
    Component* nothing = quiet->AddComponent<Quiet>();
    MakeRecorder("b");
    harness.Step(3);  // the quiet object has left the walks
    quiet->AddComponent<Recorder>()->label = "a";
    g_events.clear();
    harness.Step(2);
    // The recorder on the quiet object was added long after b's, yet it runs first: the place in
    // the walk comes from when the object was created. b has started already, so only a has a
    // Start here.
    const std::vector<std::string> bothFrames{"a.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                              "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(g_events, bothFrames);
    // The recorder is the object's second component and becomes its first once this one is gone. A
    // walk that went on using the old position would miss it, so a must still be updated
    // afterwards.
    Destroy(nothing);  // the components move up a place when it is swept
    harness.Step(3);
    g_events.clear();
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAndReactivatingCallsDisableAndEnableButNotStartAgain) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", &parent->transform());
    harness.Step();
    g_events.clear();
    parent->gameObject().SetActive(false);
    // Both hooks run within SetActive, the parent's before the child's, although the child's own
    // flag was not touched.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    g_events.clear();
    harness.Step();
    EXPECT_TRUE(g_events.empty());
    parent->gameObject().SetActive(true);
    harness.Step();
    // The two OnEnable entries come from SetActive and the rest from the frame after it. No Start
    // appears, as both components had theirs in the first frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "p.Update", "c.Update", "p.LateUpdate",
                                                  "c.LateUpdate"}));
}

TEST_F(Lifecycle, AComponentOnAnInactiveObjectAwakesWhenTheObjectFirstBecomesActive) {
    GameObject* o = GameObject::Create("sleeper");
    o->SetActive(false);
    // On an inactive object AddComponent runs no hook, so here the label is in place before Awake.
    auto* r = o->AddComponent<Recorder>();
    r->label = "s";
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesTheObjectOutOfPlayAtOnceAndEveryRefReadsGone) {
    Recorder* r = MakeRecorder("d");
    harness.Step();
    // The refs are taken before the destruction and must turn false within the Destroy call,
    // without a frame passing.
    Ref<GameObject> objectRef(&r->gameObject());
    Ref<Recorder> componentRef(r);
    g_events.clear();
    Destroy(&r->gameObject());
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(g_events, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    g_events.clear();
    // Several frames give the engine time to drop the object for good, and no hook may run a
    // second time while it does.
    harness.Step(3);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(GameObject::Find("d"), nullptr);
}

TEST_F(Lifecycle, DestroyingAndCreatingWhileTheListIsWalkedIsSafe) {
    // Each killer destroys the next object in line and creates a new one, every frame.
    struct Killer : Component {
        Ref<GameObject> victim;
        // Killer 0 destroys killer 1 before its turn comes, so killer 2 is the next to run and
        // destroys killer 3, and so on. The new objects make the list grow during the same walk,
        // and in a later frame they go for the ones that made them.
        void Update() override {
            if (victim) Destroy(victim.get());
            auto* fresh = GameObject::Create("fresh");
            fresh->AddComponent<Killer>()->victim = Ref<GameObject>(&gameObject());
        }
    };
    std::vector<Killer*> killers;
    for (int i = 0; i < 20; ++i) killers.push_back(GameObject::Create("k")->AddComponent<Killer>());
    // Stops one short, since the last killer has nobody behind it: 20 killers get 19 victims.
    for (int i = 0; i + 1 < 20; ++i) killers[i]->victim = Ref<GameObject>(&killers[i + 1]->gameObject());
    harness.Step(10);
    EXPECT_FALSE(harness.engine().AllObjects().empty());
}

TEST_F(Lifecycle, DestroyWithADelayWaitsInScaledTime) {
    Recorder* r = MakeRecorder("late");
    Ref<GameObject> ref(&r->gameObject());
    // The delay of 0.5 has 0.45 behind it after the first steps. The 120 frames at a time scale of
    // zero add nothing, and the final 0.1 brings the sum to 0.55, past the delay.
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
    // Marks only the parent; the child has to be kept because it hangs below it.
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("TestB");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestA");  // applied at the end of the frame
    harness.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    // Compares the pointers, so the surviving object must be the same one and not a new one with
    // the same name.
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
    // Loads are applied at the end of a frame, so a request queued in spite of the failure would
    // show up here.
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
        // Makes four copies of one closure, all adding to the same counter through the reference,
        // which must stay alive until the jobs have run.
        return std::vector<std::function<void()>>(4, [&jobsRun] { ++jobsRun; });
    });
    auto op = SceneManager::LoadSceneAsync("TestSlow");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // Eight frames are more than the four jobs need. The first one brings the progress to 0.9 / 4
    // = 0.225, the fourth to 0.9, and there it stays while activation is held back.
    for (int i = 0; i < 8; ++i) {
        harness.Step();
        seen.push_back(op->progress);
    }
    EXPECT_EQ(jobsRun, 4);
    EXPECT_FLOAT_EQ(seen.front(), 0.225f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("slow"), nullptr);
    // With the preparation done, a single frame builds the scene and takes the progress from 0.9
    // to 1.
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
    // The module is asked for while the engine is in the middle of delivering input, so the set of
    // modules may change during that very pass.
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
        // The new component keeps underSelf at false, so from the second link on the chain
        // continues at the root.
        made->AddComponent<Spawner>();  // which spawns again when it goes: a chain the teardown must end
    }
};
}  // namespace

TEST(Engine, ObjectsMadeWhileTheSceneIsTornDownNeverReachTheNextSceneOrFreedParents) {
    Harness harness;
    SceneManager::Register("TestTorn", [] {});
    // Even numbers spawn under their own dying object and odd ones at the root, 32 of each, so
    // both kinds are mixed throughout the teardown.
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
    // The panel moves in after the keeper was marked as persistent, so the whole subtree has to
    // take on that state with the move, the label two levels down included.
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
    // Keeps the load pending; otherwise it could finish during the three frames and there would be
    // nothing left to cancel.
    op->allowSceneActivation = false;
    harness.Step(3);
    SceneManager::LoadScene("TestB");
    harness.Step();
    // A cancelled load also counts as done, so code waiting for isDone does not wait forever; the
    // cancelled flag tells the two endings apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->cancelled);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestB");
}

namespace {
std::weak_ptr<int> g_runningJobToken;  // the token held by the running job's own closure
bool g_jobFreedWhileRunning = false;
int g_jobsOfB = 0;
// Stays at -1 until the scene is built, which tells "not built" from "built before any job ran".
int g_jobsOfBAtBuild = -1;
}  // namespace

// Nobody but the engine holds the first load: replacing it from its own job must neither free the
// job under its feet nor let the new load skip its preparation.
TEST(Scenes, APreparationJobThatStartsAnotherBackgroundLoadHandsOverSafely) {
    Harness harness;
    g_jobsOfB = 0;
    g_jobsOfBAtBuild = -1;
    g_jobFreedWhileRunning = false;
    SceneManager::Register("TestPrepA", [] { GameObject::Create("inA"); });
    SceneManager::Register("TestPrepB", [] {
        GameObject::Create("inB");
        // Copies the counter at the moment of the build, so jobs that ran too late could not hide
        // behind a correct final count.
        g_jobsOfBAtBuild = g_jobsOfB;
    });
    SceneManager::RegisterPreparation("TestPrepA", [] {
        // The local pointer goes when this function returns, leaving the token owned by the job's
        // closure alone. Once that closure is freed, the weak pointer has expired.
        auto token = std::make_shared<int>(0);
        g_runningJobToken = token;
        return std::vector<std::function<void()>>{[token] {
            SceneManager::LoadSceneAsync("TestPrepB");
            // Reads only globals, not the captured token, so the check itself does not depend on
            // the closure still being there.
            g_jobFreedWhileRunning = g_runningJobToken.expired();
        }};
    });
    SceneManager::RegisterPreparation("TestPrepB", [] {
        return std::vector<std::function<void()>>{[] { ++g_jobsOfB; }, [] { ++g_jobsOfB; }};
    });
    Log::StartCapture();
    ASSERT_NE(SceneManager::LoadSceneAsync("TestPrepA"), nullptr);  // not kept
    // The limit of 20 frames turns a hand-over that never completes into a failure instead of an
    // endless loop.
    ASSERT_TRUE(harness.StepUntil([] { return GameObject::Find("inB") != nullptr; }, 20));
    Log::StopCapture();
    EXPECT_FALSE(g_jobFreedWhileRunning);
    EXPECT_EQ(g_jobsOfBAtBuild, 2) << "the new load is built only after its own preparation";
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestPrepB");
}

// A pooled object that waits inactive is taken in and out of play by the Update (or LateUpdate)
// of another object, made before it or after it: the walks treat it as a walk over every object
// in creation order would, within that same frame and in the frame after.
TEST(UpdateWalk, AnObjectTakenInOrOutOfPlayByAnotherMidWalkIsUpdatedAsItsPlaceSays) {
    enum class Act { Activate, Deactivate, Destroy, ToTheRoot };
    struct Toggler : Component {
        GameObject* target = nullptr;
        Act act = Act::Activate;
        bool late = false, armed = false;
        void Apply() {
            if (!armed) return;
            // Cleared before acting, so the change is made once and the following frame shows its
            // lasting effect.
            armed = false;
            if (act == Act::Activate) target->SetActive(true);
            if (act == Act::Deactivate) target->SetActive(false);
            if (act == Act::Destroy) Destroy(target);
            if (act == Act::ToTheRoot) target->transform().SetParent(nullptr);
        }
        void Update() override {
            if (!late) Apply();
        }
        void LateUpdate() override {
            if (late) Apply();
        }
    };
    struct Case {
        const char* what;
        bool byTheEarlier, late, startsActive, underInactiveHolder;
        Act act;
        std::vector<std::string> thatFrame, nextFrame;
    };
    const std::vector<std::string> both{"b.Update", "b.LateUpdate"}, none{};
    // What counts is whether the walk has already passed b when the change is made. Activated by
    // the later object's Update, b has missed the Update walk, but LateUpdate is still to come, so
    // it gets "b.OnEnable" and "b.LateUpdate". Deactivated from there, it has had its Update and
    // loses its LateUpdate.
    const Case cases[] = {
        {"activated before its place", true, false, false, false, Act::Activate, {"b.OnEnable", "b.Update", "b.LateUpdate"}, both},
        {"activated after its place", false, false, false, false, Act::Activate, {"b.OnEnable", "b.LateUpdate"}, both},
        {"activated in LateUpdate before its place", true, true, false, false, Act::Activate, {"b.OnEnable", "b.LateUpdate"}, both},
        {"activated in LateUpdate after its place", false, true, false, false, Act::Activate, {"b.OnEnable"}, both},
        {"deactivated before its place", true, false, true, false, Act::Deactivate, {"b.OnDisable"}, none},
        {"deactivated after its place", false, false, true, false, Act::Deactivate, {"b.Update", "b.OnDisable"}, none},
        {"destroyed before its place", true, false, true, false, Act::Destroy, {"b.OnDisable", "b.OnDestroy"}, none},
        {"destroyed after its place", false, false, true, false, Act::Destroy, {"b.Update", "b.OnDisable", "b.OnDestroy"}, none},
        {"moved out of an inactive holder before its place", true, false, true, true, Act::ToTheRoot, {"b.OnEnable", "b.Update", "b.LateUpdate"}, both},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Harness local;
        g_events.clear();
        GameObject* earlier = GameObject::Create("earlier");
        GameObject* holder = GameObject::Create("holder");
        Recorder* b = MakeRecorder("b", k.underInactiveHolder ? &holder->transform() : nullptr);
        GameObject* later = GameObject::Create("later");
        // Creation order is earlier, holder, b, later, so the choice of object alone decides
        // whether the change comes before or after b's place.
        auto* toggler = (k.byTheEarlier ? earlier : later)->AddComponent<Toggler>();
        toggler->target = &b->gameObject();
        toggler->act = k.act;
        toggler->late = k.late;
        local.Step(2);  // b has started, and every object with nothing to update has left the walks
        // In the holder case b's own flag stays on and only its parent is switched off, so moving
        // it to the root is enough to bring it back into play.
        if (k.underInactiveHolder) holder->SetActive(false);
        else if (!k.startsActive) b->gameObject().SetActive(false);
        // Lets an inactive b drop out of the walks first, so the case tests its return and not a
        // state left over from before.
        local.Step(2);
        g_events.clear();
        toggler->armed = true;
        local.Step();
        EXPECT_EQ(g_events, k.thatFrame);
        g_events.clear();
        local.Step();
        EXPECT_EQ(g_events, k.nextFrame);
    }
}

// A component added to an object that is already being updated takes its place after the object's
// other components (before the objects made later), whoever adds it and in which walk.
TEST(UpdateWalk, AComponentAddedToAnUpdatingObjectTakesItsPlaceAfterItsSiblings) {
    struct Adder : Component {
        GameObject* to = nullptr;
        bool late = false, armed = false;
        void Add() {
            if (!armed) return;
            armed = false;
            // The label comes after AddComponent, so the new recorder's Awake and OnEnable are
            // logged as "r.".
            to->AddComponent<Recorder>()->label = "a2";
        }
        void Update() override {
            if (!late) Add();
        }
        void LateUpdate() override {
            if (late) Add();
        }
    };
    struct Case {
        const char* what;
        bool byTheLater, late;
    };
    const Case cases[] = {
        {"the object adds to itself in Update", false, false},
        {"a later object adds to it in Update", true, false},
        {"the object adds to itself in LateUpdate", false, true},
        {"a later object adds to it in LateUpdate", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Harness local;
        g_events.clear();
        Recorder* a1 = MakeRecorder("a1");
        Recorder* b = MakeRecorder("b");
        // Added after the recorder, the adder has no entries of its own in the list; on a1's
        // object it sits between a1 and the component it will add.
        auto* adder = (k.byTheLater ? &b->gameObject() : &a1->gameObject())->AddComponent<Adder>();
        adder->to = &a1->gameObject();
        adder->late = k.late;
        local.Step(2);
        adder->armed = true;
        local.Step();
        // Discards the frame of the adding; the comparison is about the first full frame after it.
        g_events.clear();
        local.Step();
        // Starts come before all updates, so "a2.Start" leads. In both walks a2 then runs between
        // a1 and b, although it was added after b existed, and all four cases must give this same
        // list.
        EXPECT_EQ(g_events, (std::vector<std::string>{"a2.Start", "a1.Update", "a2.Update", "b.Update", "a1.LateUpdate",
                                                      "a2.LateUpdate", "b.LateUpdate"}));
    }
}
