/*
 * Drives the event bus through its static interface: an object registers a member function under a
 * name, and a send calls the registered functions in order, passing the name and up to two values
 * in an EventParam. The list of listeners is shared by the whole process, so the fixture empties
 * it around each test. Plain objects that keep a journal show who heard what and in which order,
 * while components run under a Harness show what disabling and destruction do. Captured log lines
 * cover what the bus refuses or warns about.
 */
#include "core/DataController.h"
#include "core/EventManager.h"
#include "platform/app/Harness.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <functional>
#include <string>
#include <vector>

using platform::Log;

namespace {

// A listener that writes down what it heard, and can run an action from inside its handler.
struct Ear {
    Ear(std::string name_, std::vector<std::string>* journal_) : name(std::move(name_)), journal(journal_) {}
    std::string name;
    // Not owned. Several ears write to the same journal, which is how the order between them
    // becomes visible.
    std::vector<std::string>* journal;
    std::function<void()> onHear;
    std::vector<EventParam> heard;

    void Hear(const EventParam& param) {
        // The event is recorded before the action runs, so this ear's entry comes ahead of
        // anything the action sets off.
        heard.push_back(param);
        journal->push_back(name);
        if (onHear) onHear();
    }
    // Takes its parameter by value to show that such a handler can be registered too. It leaves
    // the journal alone, so a journal entry always comes from Hear.
    void HearByValue(EventParam param) { heard.push_back(param); }
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { EventManager::RemoveAllListeners(); }
    // Tests leave their local ears registered, so those addresses have to go before another test
    // sends anything.
    void TearDown() override { EventManager::RemoveAllListeners(); }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventBus, ListenersHearEachSendOnceInRegistrationOrder) {
    Ear a{"a", &journal}, b{"b", &journal};
    EventManager::RegisterListener("Win", &a, &Ear::Hear);
    EventManager::RegisterListener("Win", &b, &Ear::Hear);
    EventManager::TriggerEvent("Win");
    EventManager::TriggerEvent("Win");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(a.heard[0].key, "Win");
    // A send without values still delivers a parameter, with the name as its key and no data.
    EXPECT_TRUE(a.heard[0].data.isNone());
}

TEST_F(EventBus, NamesAreComparedExactly) {
    Ear a{"a", &journal};
    EventManager::RegisterListener("Magnet", &a, &Ear::Hear);
    EventManager::TriggerEvent("magnet");
    EventManager::TriggerEvent("Magnet ");
    EventManager::TriggerEvent("Nobody listens");
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, ARemovedListenerHearsNothingUntilItRegistersAgain) {
    Ear a{"a", &journal}, b{"b", &journal};
    EventManager::RegisterListener("BuffHp", &a, &Ear::Hear);
    EventManager::RegisterListener("BuffHp", &b, &Ear::Hear);
    EventManager::RemoveListener("BuffHp", &a, &Ear::Hear);
    EventManager::RemoveListener("BuffHp", &a, &Ear::Hear);     // not registered any more: nothing
    EventManager::RemoveListener("Unknown", &a, &Ear::Hear);    // no list for that name: nothing
    EventManager::TriggerEvent("BuffHp");
    EventManager::RegisterListener("BuffHp", &a, &Ear::Hear);
    EventManager::TriggerEvent("BuffHp");
    // The first send reaches b alone. Registering again puts a at the end of the list, so the
    // second send gives b and then a.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b", "a"}));
}

TEST_F(EventBus, RemovalMatchesTheObjectAndTheFunctionBoth) {
    Ear a{"a", &journal}, b{"b", &journal};
    EventManager::RegisterListener("Bomb", &a, &Ear::Hear);
    EventManager::RegisterListener("Bomb", &a, &Ear::HearByValue);
    EventManager::RemoveListener("Bomb", &b, &Ear::Hear);        // another object
    EventManager::RemoveListener("Bomb", &a, &Ear::HearByValue);  // another function of the same object
    EventManager::TriggerEvent("Bomb");
    // Both functions add to heard, so a single entry proves that HearByValue is gone and that the
    // removal aimed at b did not touch a.
    EXPECT_EQ(a.heard.size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventBus, RegisteringTheSameListenerTwiceIsRefused) {
    Log::SetQuiet(true);
    Log::ResetOnce();
    Log::StartCapture();
    Ear a{"a", &journal};
    EventManager::RegisterListener("HeroFood", &a, &Ear::Hear);
    EventManager::RegisterListener("HeroFood", &a, &Ear::Hear);
    bool warned = Log::CapturedContains("registered twice for 'HeroFood'");
    Log::StopCapture();
    Log::SetQuiet(false);
    EventManager::TriggerEvent("HeroFood");
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(warned);
}

TEST_F(EventBus, ChangesMadeDuringASendFollowTheirOwnRules) {
    struct Case {
        const char* name;
        // Given the three ears a, b, c registered in that order, what a does when it hears the event.
        std::function<void(Ear& a, Ear& b, Ear& c, Ear& d)> whenAHears;
        std::vector<std::string> firstSend, secondSend;
    };
    // A removal counts at once, while an addition waits for the next send. The last case combines
    // the two: b loses its turn in the current send and comes back behind c, giving a, c and then
    // a, c, b.
    const Case cases[] = {
        {"a removes itself: b and c still hear this send",
         [](Ear& a, Ear&, Ear&, Ear&) { EventManager::RemoveListener("Freeze", &a, &Ear::Hear); },
         {"a", "b", "c"}, {"b", "c"}},
        {"a removes c: c is not called any more, not even in this send",
         [](Ear&, Ear&, Ear& c, Ear&) { EventManager::RemoveListener("Freeze", &c, &Ear::Hear); },
         {"a", "b"}, {"a", "b"}},
        {"a adds d: d first hears the next send",
         [](Ear&, Ear&, Ear&, Ear& d) { EventManager::RegisterListener("Freeze", &d, &Ear::Hear); },
         {"a", "b", "c"}, {"a", "b", "c", "d"}},
        {"a removes b and registers it again: b moves to the end and waits for the next send",
         [](Ear&, Ear& b, Ear&, Ear&) {
             EventManager::RemoveListener("Freeze", &b, &Ear::Hear);
             EventManager::RegisterListener("Freeze", &b, &Ear::Hear);
         },
         {"a", "c"}, {"a", "c", "b"}},
    };
    for (const auto& c : cases) {
        // The ears of the previous round were still registered when they went out of scope, so the
        // list must be emptied before the next send.
        EventManager::RemoveAllListeners();
        std::vector<std::string> log;
        Ear a{"a", &log}, b{"b", &log}, cc{"c", &log}, d{"d", &log};
        // a hears both sends, but its action may run in the first one only. A second run would
        // change the list again and blur what the second send is meant to show.
        bool once = false;
        a.onHear = [&] {
            if (once) return;
            once = true;
            c.whenAHears(a, b, cc, d);
        };
        for (Ear* e : {&a, &b, &cc}) EventManager::RegisterListener("Freeze", e, &Ear::Hear);
        EventManager::TriggerEvent("Freeze");
        EXPECT_EQ(log, c.firstSend) << c.name;
        log.clear();
        EventManager::TriggerEvent("Freeze");
        EXPECT_EQ(log, c.secondSend) << c.name;
    }
}

TEST_F(EventBus, AWholeNumberArrivesExactlyAsSent) {
    Ear a{"a", &journal};
    EventManager::RegisterListener("MissionSystem", &a, &Ear::Hear);
    // The two extremes would come back rounded if a value passed through a float on its way, since
    // a float cannot hold every int.
    const int values[] = {0, 1, -1, 19, INT_MAX, INT_MIN};
    for (int v : values) EventManager::TriggerEvent("MissionSystem", v, v / 2);
    // Checked with an ASSERT because the loop indexes heard by the position of the value sent.
    ASSERT_EQ(a.heard.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(a.heard[i].data.asInt(), values[i]);
        EXPECT_EQ(a.heard[i].data2.asInt(), values[i] / 2);
        EXPECT_EQ(a.heard[i].data.ToString(), std::to_string(values[i])) << "read back by its decimal text";
        EXPECT_FALSE(a.heard[i].data.isHolder());
    }
}

TEST_F(EventBus, TheMissionCounterRisesByOnePerKill) {
    // The fixture looks after the listeners only, so this test clears the record lists itself,
    // here and at its end.
    DataController::Clear();
    DataController::ListMissionSystem = {MissionMain::Create(18, 0, 0, 0), MissionMain::Create(19, 0, 3, 0)};
    struct MissionCounter {
        void SystemMission(const EventParam& param) {
            auto id = param.data.asInt();
            auto amount = param.data2.asInt();
            // Each value is optional, and a send that lacks a whole number in either place is
            // ignored.
            if (!id || !amount) return;
            if (MissionMain* mission = DataController::GetMissionMainByID(*id)) mission->progress += *amount;
        }
    } counter;
    EventManager::RegisterListener("MissionSystem", &counter, &MissionCounter::SystemMission);
    for (int kill = 0; kill < 4; ++kill) EventManager::TriggerEvent("MissionSystem", 19, 1);
    EventManager::TriggerEvent("MissionSystem", 42, 1);  // a mission without a record changes nothing
    // Mission 19 starts at 3 and gets four sends of 1, so it ends at 7; mission 18 shows that only
    // the named record rises.
    EXPECT_EQ(DataController::GetMissionMainByID(19)->progress, 7);
    EXPECT_EQ(DataController::GetMissionMainByID(18)->progress, 0);
    // The counter is a local object, so it is taken off the bus before it goes out of scope.
    EventManager::RemoveListener("MissionSystem", &counter, &MissionCounter::SystemMission);
    DataController::Clear();
}

namespace {

class DeathListener : public platform::Component {
public:
    std::vector<platform::Vector3> positions;
    int heard = 0;
    // Registering on enable and removing on disable keeps one entry at most, however often the
    // component is switched.
    void OnEnable() override { EventManager::RegisterListener("EnemiesKiller", this, &DeathListener::OnDeath); }
    void OnDisable() override { EventManager::RemoveListener("EnemiesKiller", this, &DeathListener::OnDeath); }
    void OnDeath(const EventParam& param) {
        ++heard;
        // There is no position when the send carried none or when its holder has been destroyed,
        // so heard can run ahead of the number of positions.
        if (auto p = param.data.position()) positions.push_back(*p);
    }
};

// Registers from a base class; the listener object is a derived one.
class BaseListener : public platform::Component {
public:
    int heard = 0;
    void OnWin(const EventParam&) { ++heard; }
};
class DerivedListener : public BaseListener {};

}  // namespace

TEST_F(EventBus, APositionHolderGivesItsPositionWhileItIsInPlay) {
    platform::Harness harness;
    auto* listenerObject = platform::GameObject::Create("drops");
    auto* listener = listenerObject->AddComponent<DeathListener>();
    auto* enemy = platform::GameObject::Create("enemy");
    enemy->transform().SetLocalPosition({3.f, -2.f, 0.f});

    EventManager::TriggerEvent("EnemiesKiller", &enemy->transform());
    // The destroyed object's memory remains for the rest of the frame, so its transform can still
    // be named in the next send.
    platform::Destroy(enemy);
    EventManager::TriggerEvent("EnemiesKiller", &enemy->transform());  // the holder is gone by now

    // Both sends are delivered; the second merely has no position to give, which leaves one stored
    // position for two events.
    EXPECT_EQ(listener->heard, 2);
    ASSERT_EQ(listener->positions.size(), 1u);
    EXPECT_EQ(listener->positions[0], (platform::Vector3{3.f, -2.f, 0.f}));
}

TEST_F(EventBus, AComponentHearsWhileEnabledOnly) {
    platform::Harness harness;
    auto* object = platform::GameObject::Create("drops");
    auto* listener = object->AddComponent<DeathListener>();
    EventManager::TriggerEvent("EnemiesKiller");
    listener->SetEnabled(false);
    EventManager::TriggerEvent("EnemiesKiller");
    listener->SetEnabled(true);
    EventManager::TriggerEvent("EnemiesKiller");
    // Of the three sends the middle one falls while the component is disabled. The single entry
    // below shows that enabling it again left no second registration behind.
    EXPECT_EQ(listener->heard, 2);
    EXPECT_EQ(EventManager::ListenerCount("EnemiesKiller"), 1);
}

TEST_F(EventBus, ADestroyedListenerThatForgotToRemoveItselfIsSkipped) {
    platform::Harness harness;
    auto* object = platform::GameObject::Create("hud");
    auto* listener = object->AddComponent<DerivedListener>();
    // The object is a DerivedListener but the function belongs to BaseListener, so the bus has to
    // accept the pair and still notice when the component is destroyed.
    EventManager::RegisterListener("Win", listener, &BaseListener::OnWin);  // never removed
    EventManager::TriggerEvent("Win");
    EXPECT_EQ(listener->heard, 1);

    platform::Destroy(object);
    Log::SetQuiet(true);
    Log::ResetOnce();
    Log::StartCapture();
    EventManager::TriggerEvent("Win");  // the memory is still there this frame; the call must not be
    bool warned = Log::CapturedContains("destroyed without removing itself");
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_TRUE(warned);
    // The send that skips the destroyed listener also drops its entry, so later sends have nothing
    // left to skip.
    EXPECT_EQ(EventManager::ListenerCount("Win"), 0);
}

TEST_F(EventBus, TheGameNamesEveryEventOnceAndASendWithValuesOfTheWrongKindIsLoggedButDelivered) {
    std::set<std::string_view> names;
    // insert reports false for a name already in the set, so a duplicate is named here and would
    // also lower the size checked below.
    for (const EventName& e : Events::kAll) EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    EXPECT_EQ(names.size(), 13u) << "the thirteen events of the game";

    Ear a{"a", &journal};
    EventManager::RegisterListener(Events::MissionSystem, &a, &Ear::Hear);
    Log::ResetOnce();
    Log::StartCapture();
    EventManager::TriggerEvent(Events::MissionSystem, 19, 1);
    EXPECT_TRUE(Log::Captured().empty()) << "the right kinds";
    EventManager::TriggerEvent(Events::MissionSystem, 19);  // the amount is missing
    std::vector<std::string> lines = Log::StopCapture();
    // Exactly one line is expected, from the incomplete send, and the ASSERT protects the access
    // to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MissionSystem"), std::string::npos);
    ASSERT_EQ(a.heard.size(), 2u) << "delivered all the same";
    EXPECT_EQ(a.heard[1].key, "MissionSystem");
    EventManager::RemoveListener(Events::MissionSystem, &a, &Ear::Hear);
    EventManager::TriggerEvent(Events::MissionSystem, 19, 1);
    EXPECT_EQ(a.heard.size(), 2u) << "removed through the same name";
}
