// Adverts through the desktop house adverts: how often they come after wins and losses, the
// outcome handed to the caller on the main thread (the completion really comes from a worker
// thread), the no-network and no-advert paths reporting on the next frame, and the advert halting
// the game while it shows.
#include "ServicesFixture.h"

#include "platform/services/HouseAdvertPanel.h"
#include "services/AdsController.h"
#include "services/RateController.h"

#include <gtest/gtest.h>

#include <thread>

using namespace services_test;

namespace {

struct Outcome {
    AdCompleteType type;
    bool complete;
    std::thread::id thread;
};

class AdsControllerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartServices();
        ads = App::Ad;
        ASSERT_NE(ads, nullptr);
    }
    AdsController::OnCompleteShowAd Record() {
        return [this](AdCompleteType type, bool complete) { outcomes.push_back({type, complete, std::this_thread::get_id()}); };
    }
    bool AdvertShowing() const { return Showing("HouseAdvertPanel"); }
    void CloseAdvertAfterItsWait() {
        harness->StepSeconds(platform::HouseAdvertPanel::kCloseAfter + 0.1f);
        ASSERT_TRUE(Click("OnclickCloseAdvert"));
    }

    AdsController* ads = nullptr;
    std::vector<Outcome> outcomes;
};

TEST_F(AdsControllerTest, CountersStartAtTwoAndThreeInEveryProcess) {
    EXPECT_EQ(ads->TimesLevelCompleteToShowInterstitialAd, 2);
    EXPECT_EQ(ads->TimesLevelFailureToShowInterstitialAd, 3);
}

TEST_F(AdsControllerTest, TwoWinsInARowTheSecondShowsAnInterstitial) {
    EXPECT_FALSE(ads->AfterWin());
    EXPECT_FALSE(AdvertShowing());
    EXPECT_TRUE(ads->AfterWin());
    EXPECT_TRUE(AdvertShowing());
}

TEST_F(AdsControllerTest, ThreeLossesInARowOnlyTheThirdShowsAnInterstitial) {
    EXPECT_FALSE(ads->AfterLoss());
    EXPECT_FALSE(ads->AfterLoss());
    EXPECT_FALSE(AdvertShowing());
    EXPECT_TRUE(ads->AfterLoss());
    EXPECT_TRUE(AdvertShowing());
}

TEST_F(AdsControllerTest, TheEighthWinBringsTheRatingPromptInsteadOfAnAdvertWhileItIsDue) {
    for (int win = 1; win <= 7; ++win) {
        ads->AfterWin();
        if (AdvertShowing()) CloseAdvertAfterItsWait();
        if (Showing("RatingPanel")) ASSERT_TRUE(Click("OnclickLater")) << "win " << win;  // win 3: count 5
        harness->Step();
    }
    App::Rate->Postpone = 0;  // as in a new process
    EXPECT_FALSE(ads->AfterWin());  // count 10
    EXPECT_TRUE(Showing("RatingPanel"));
    EXPECT_FALSE(AdvertShowing());
}

TEST_F(AdsControllerTest, AClosedInterstitialReachesTheCallbackOnceOnTheMainThreadFromAWorker) {
    ads->ShowInterstitialAd(Record());
    ASSERT_TRUE(AdvertShowing());
    EXPECT_TRUE(platform::Pause::IsHeld(platform::PauseReason::Advert));
    // Not closable before its wait is over.
    harness->StepSeconds(1.f);
    EXPECT_FALSE(Click("OnclickCloseAdvert"));
    CloseAdvertAfterItsWait();
    EXPECT_FALSE(platform::Pause::IsHeld(platform::PauseReason::Advert));
    EXPECT_TRUE(outcomes.empty());  // the report comes from the worker, through the queue
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    harness->Step(3);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, AdCompleteType::InterstitialAdCompleted);
    EXPECT_TRUE(outcomes[0].complete);
    EXPECT_EQ(outcomes[0].thread, std::this_thread::get_id());
}

TEST_F(AdsControllerTest, ARewardedAdvertIsCompletedWhenWatchedAndSkippedWhenSkipped) {
    ads->ShowRewardedAd(Record());
    CloseAdvertAfterItsWait();
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 1; }));
    ads->ShowRewardedAd(Record());
    ASSERT_TRUE(Click("OnclickSkipAdvert"));
    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[0].type, AdCompleteType::RewardedAdCompleted);
    EXPECT_EQ(outcomes[1].type, AdCompleteType::RewardedAdSkipped);
    EXPECT_TRUE(outcomes[1].complete);
}

// No network, or no advert ready: the callback still runs, once, with false, on the next frame.
TEST_F(AdsControllerTest, WhenNoAdvertCanBeShownTheCallbackRunsOnceWithFalseOnTheNextFrame) {
    struct Case {
        const char* why;
        bool offline;
        bool noAdverts;
        bool rewarded;
    };
    for (const Case& c : {Case{"offline", true, false, false}, Case{"no advert", false, true, false},
                          Case{"offline, rewarded", true, false, true}}) {
        outcomes.clear();
        platform::Device::SetOffline(c.offline);
        platform::ServiceSwitches::SetFailures({.adverts = c.noAdverts});
        if (c.rewarded) ads->ShowRewardedAd(Record());
        else ads->ShowInterstitialAd(Record());
        EXPECT_FALSE(AdvertShowing()) << c.why;
        EXPECT_TRUE(outcomes.empty()) << c.why;
        harness->Step();
        ASSERT_EQ(outcomes.size(), 1u) << c.why;
        EXPECT_EQ(outcomes[0].type, c.rewarded ? AdCompleteType::RewardedAdCompleted : AdCompleteType::InterstitialAdCompleted);
        EXPECT_FALSE(outcomes[0].complete) << c.why;
        // Cleared: a stray report later reaches nobody.
        ads->EventAd(AdCompleteType::InterstitialAdCompleted, true);
        harness->Step(2);
        EXPECT_EQ(outcomes.size(), 1u) << c.why;
    }
}

TEST_F(AdsControllerTest, AReportForAControllerThatIsGoneIsDropped) {
    ads->ShowInterstitialAd(Record());
    CloseAdvertAfterItsWait();
    platform::Destroy(&ads->gameObject());
    harness->Step(5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(App::Ad, nullptr);
}

}  // namespace
