// The rating prompt through the desktop rating dialog: each of the four choices, what is kept for
// the process and what is stored, and the links it opens.
#include "ServicesFixture.h"

#include "services/AdsController.h"
#include "services/RateController.h"

#include <gtest/gtest.h>

using namespace services_test;
using platform::Device;

namespace {

// Each test gets freshly started services, so the prompt's flags begin at 0.
class RateControllerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartServices();
        rate = App::Rate;
        ASSERT_NE(rate, nullptr);
    }
    // Shows the prompt, presses one of its buttons and steps a frame, after which the panel must
    // be gone whichever choice was made.
    void Choose(const std::string& button) {
        rate->ShowPrompt();
        ASSERT_TRUE(Showing("RatingPanel"));
        ASSERT_TRUE(Click(button));
        harness->Step();
        EXPECT_FALSE(Showing("RatingPanel"));
    }
    RateController* rate = nullptr;
};

// Refusing is remembered in memory alone: 10 is a multiple of five and would be due, yet the
// prompt stays away until the services start anew.
TEST_F(RateControllerTest, RefuseStopsThePromptForTheProcessButNotTheNext) {
    ASSERT_TRUE(rate->IsPromptDue(5));
    Choose("OnclickRefuse");
    EXPECT_EQ(rate->Refuse, 1);
    EXPECT_FALSE(rate->IsPromptDue(10));
    EXPECT_TRUE(Device::OpenedUrls().empty());
    // A new process: the flags start at 0 again and nothing about refusing was stored.
    harness.reset();
    // The old harness is gone before this one is made, so the member rate no longer points at a
    // live controller; the checks below go through App::Rate.
    harness = std::make_unique<platform::Harness>();
    StartServices();
    EXPECT_EQ(App::Rate->Refuse, 0);
    EXPECT_TRUE(App::Rate->IsPromptDue(5));
}

// Postponing has its own flag, separate from refusing, and either one is enough to hold the prompt
// back.
TEST_F(RateControllerTest, LaterPostponesForTheProcess) {
    Choose("OnclickLater");
    EXPECT_EQ(rate->Postpone, 1);
    EXPECT_EQ(rate->Refuse, 0);
    EXPECT_FALSE(rate->IsPromptDue(5));
}

TEST_F(RateControllerTest, RateSetsKeyRateSavesItAndThePromptNeverComesAfterARestart) {
    Choose("OnclickRate");
    EXPECT_EQ(GameManager::key_rate, 1);
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"https://herochain.example/rate"}));
    // A restart: a new process loads the store.
    ReopenStore();
    // Memory is cleared before loading, so a key_rate of 1 can only have come from the store.
    GameManager::ResetToDefaults();
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::key_rate, 1);
    EXPECT_FALSE(rate->IsPromptDue(5));
}

// Feedback does not count as an answer: with all flags still at 0, the prompt remains due at 5.
TEST_F(RateControllerTest, FeedbackOpensAnEmailToTheSupportAddressAndLeavesEveryFlagAtZero) {
    Choose("OnclickFeedback");
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"mailto:support@herochain.example"}));
    EXPECT_EQ(rate->Refuse, 0);
    EXPECT_EQ(rate->Postpone, 0);
    EXPECT_EQ(GameManager::key_rate, 0);
    EXPECT_TRUE(rate->IsPromptDue(5));
}

TEST_F(RateControllerTest, RateOpensTheStorePageOfThePlatform) {
    struct Case {
        const char* platform;
        const char* page;
    };
    for (const Case& c : {Case{"iOS", "https://apps.apple.com/app/id1000000000?action=write-review"},
                          Case{"Android", "https://play.google.com/store/apps/details?id=com.herochain.game"},
                          Case{"Linux", "https://herochain.example/rate"}}) {
        Device::ResetOverrides();  // forgets the links recorded so far
        // The reset above also drops the recording of links, so it is asked for again along with
        // the platform; otherwise the link would really be opened.
        Device::Override({.platform = std::string(c.platform), .recordUrlsOnly = true});
        // Put back to 0 so that each platform's pass proves that the choice itself sets it.
        GameManager::key_rate = 0;
        rate->OnChoice(platform::ReviewChoice::Rate);
        ASSERT_EQ(Device::OpenedUrls().size(), 1u) << c.platform;
        EXPECT_EQ(Device::OpenedUrls()[0], c.page);
        EXPECT_EQ(GameManager::key_rate, 1);
    }
    Device::ResetOverrides();
    Device::Override({.recordUrlsOnly = true});
    // With no platform overridden, OpenStore goes to the Google Play page, unlike the Rate choice
    // on Linux, which opens the game's own page.
    rate->OpenStore();
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.herochain.game"}));
}

// Multiples of five such as 5 and 20 are due and 4 is not; once key_rate is 1, even 5 is refused.
TEST_F(RateControllerTest, ThePromptIsDueOnMultiplesOfFiveUntilRated) {
    EXPECT_TRUE(rate->IsPromptDue(5));
    EXPECT_TRUE(rate->IsPromptDue(20));
    EXPECT_FALSE(rate->IsPromptDue(4));
    GameManager::key_rate = 1;
    EXPECT_FALSE(rate->IsPromptDue(5));
}

}  // namespace
