// The analytics and social start-up with the desktop stand-ins: events land in the local log in
// the data folder; a failed check or a failed social start is logged and the game runs on; the
// social SDK's screens halt the game while they show.
#include "ServicesFixture.h"

#include "platform/services/LocalAnalytics.h"
#include "platform/services/StandInSocial.h"
#include "platform/storage/Json.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/IapController.h"
#include "services/RateController.h"
#include "services/SocialNetController.h"

#include <gtest/gtest.h>

using namespace services_test;
using platform::MobileServices;

namespace {

// Adds two helpers to the services fixture: one brings start-up to a settled state, the other
// turns the analytics log into a list of event names that tests can count.
class AnalyticsSocialTest : public ServicesTest {
protected:
    // The start-up, until the background check and the social start have been handed back.
    void StartAndSettle() {
        StartServices();
        // For each of the two services, either a successful start or its logged failure ends the
        // wait. Without the log alternatives, the tests that make a service fail would never meet
        // this condition. The dispatcher's queue must be empty too, so that results handed back to
        // the main thread have been run.
        ASSERT_TRUE(StepUntil([] {
            return MainThreadDispatcher::Pending() == 0 &&
                   (MobileServices::Analytics().Started() || platform::Log::CapturedContains("analytics dependencies")) &&
                   (MobileServices::Social().IsInitialized() || platform::Log::CapturedContains("social network SDK"));
        }));
        harness->Step(2);
    }
    // Returns the event names in log order. A record that has a time but no event name is listed
    // as "?".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& line : AnalyticsLines()) {
            auto json = platform::JsonParse(line);
            // ADD_FAILURE marks the test as failed but does not leave the function, so the
            // remaining lines are still read. The bad line itself is left out of the result.
            if (!json || !json->contains("time")) ADD_FAILURE() << "not a record: " << line;
            else events.push_back(json->value("event", std::string("?")));
        }
        return events;
    }
};

TEST_F(AnalyticsSocialTest, ClickSkillIsRecordedWithItsItemIndexAndTheSocialStartReportsActivation) {
    StartAndSettle();
    ASSERT_TRUE(MobileServices::Analytics().Started());
    AnalyticsController::ClickSkill(4);
    // Read without stepping a frame, so the record has to be in the log by the time ClickSkill
    // returns, and as its last line.
    auto lines = AnalyticsLines();
    ASSERT_FALSE(lines.empty());
    auto last = platform::JsonParse(lines.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->value("event", ""), "ClickSkill");
    EXPECT_EQ((*last)["params"]["item_id"], 4);
    auto events = Events();
    // Counting to exactly one also catches a start that is reported twice, which a mere search for
    // the event would miss.
    EXPECT_EQ(std::count(events.begin(), events.end(), "analytics_started"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "activate_app"), 1);
}

TEST_F(AnalyticsSocialTest, AFailedAnalyticsCheckIsLoggedAndTheGameRunsOnWithoutIt) {
    // Set before start-up, because the dependency check that it makes fail runs as part of it.
    platform::ServiceSwitches::SetFailures({.analytics = true});
    StartAndSettle();
    EXPECT_TRUE(platform::Log::CapturedContains("Could not resolve all analytics dependencies: UnavailableMissing"));
    EXPECT_FALSE(MobileServices::Analytics().Started());
    AnalyticsController::ClickSkill(1);  // not recorded, not a fault
    harness->Step(10);
    auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ClickSkill"), 0);
    EXPECT_TRUE(App::Initialized());
}

TEST_F(AnalyticsSocialTest, AFailedSocialStartIsLoggedAndNothingIsReported) {
    platform::ServiceSwitches::SetFailures({.social = true});
    StartAndSettle();
    EXPECT_TRUE(platform::Log::CapturedContains("Failed to Initialize the social network SDK"));
    // Only the social start is made to fail here, so the missing event comes from that and not
    // from a disabled analytics service.
    auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "activate_app"), 0);
}

TEST_F(AnalyticsSocialTest, TheSocialScreensHaltTheGameUntilItIsShownAgain) {
    StartAndSettle();
    auto& social = static_cast<platform::StandInSocial&>(MobileServices::Social());
    social.ShowOwnScreen(true);
    // The time scale is checked after a step in both directions, so the test allows the halt and
    // the release to take effect with the next frame.
    harness->Step();
    EXPECT_EQ(platform::Time::timeScale, 0.f);
    social.ShowOwnScreen(false);
    harness->Step();
    EXPECT_EQ(platform::Time::timeScale, 1.f);
}

TEST_F(AnalyticsSocialTest, AppStartsEveryServiceOnceAsChildrenOfItsObject) {
    StartServices();
    App::Init();  // a second time starts nothing twice
    // Stops the test on a null service, since the loop below dereferences each of these pointers.
    ASSERT_TRUE(App::Ad && App::Iap && App::Rate && App::Stats && App::SocialNet);
    platform::Transform* app = &App::Instance()->transform();
    // The element type is spelled out because the pointers have different classes, from which a
    // braced list could not deduce a common type.
    for (platform::Component* service : std::initializer_list<platform::Component*>{
             App::Ad, App::Iap, App::Rate, App::Stats, App::SocialNet, MainThreadDispatcher::Instance()})
        EXPECT_EQ(service->transform().parent(), app);
    // One object after two Init calls shows that the second call did not build another controller.
    EXPECT_EQ(CountObjects("AdsController"), 1);
    EXPECT_FALSE(platform::Log::CapturedContains("not built yet"));
    EXPECT_TRUE(platform::Log::CapturedContains("services started: purchases ready, adverts ready, network reachable"));
}

}  // namespace
