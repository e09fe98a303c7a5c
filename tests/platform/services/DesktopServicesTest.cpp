// The desktop service layer on its own, without the game: the failure switches (command line and
// environment), the configuration file and its faults, the test store's refusals, the house
// advert reporting from a worker thread, the alert as a panel headless, and every panel's dim
// covering the whole canvas.
#include "platform/app/CommandLine.h"
#include "platform/app/Harness.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/services/HouseAdvertPanel.h"
#include "platform/services/HouseAdverts.h"
#include "platform/services/MobileServices.h"
#include "platform/services/ServiceSwitches.h"
#include "platform/services/TestStore.h"
#include "platform/services/TestStorePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace platform;

// Gives each test fresh services with all failure switches off and the log captured. The switches,
// device overrides and log settings are static and outlive the harness, so both ends of a test
// reset them.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        ServiceSwitches::SetFailures({});
        // The harness comes up before the services are initialized, and the switches are cleared
        // before either, so a failure left on elsewhere cannot shape the start.
        harness = std::make_unique<Harness>();
        MobileServices::Initialize();
    }
    void TearDown() override {
        // The harness goes first, while the log is still quiet and captured, so whatever its end
        // logs does not reach the test output.
        harness.reset();
        ServiceSwitches::SetFailures({});
        Device::ResetOverrides();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    // False covers three cases: no object of that name, no Button on it, or a button that refuses
    // the click. Tests can therefore also use it to check that a click is not yet possible.
    static bool Click(const std::string& name) {
        GameObject* o = GameObject::Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->ScriptClick();
    }
    std::unique_ptr<Harness> harness;
};

TEST(ServiceSwitches, ListsNameTheServicesToFail) {
    struct Case {
        const char* list;
        bool ok, purchases, adverts, analytics, social;
    };
    // Spaces around a name are ignored, "all" sets the four flags, and an empty list is valid and
    // sets none. A near miss such as "purchase" is refused rather than matched to "purchases".
    const Case cases[] = {
        {"purchases", true, true, false, false, false},   {"adverts,social", true, false, true, false, true},
        {" analytics , adverts ", true, false, true, true, false}, {"all", true, true, true, true, true},
        {"", true, false, false, false, false},           {"purchase", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so flags set by one list cannot pass for the result of the next.
        ServiceFailures f;
        std::string error;
        EXPECT_EQ(ServiceSwitches::Parse(c.list, f, error), c.ok) << c.list;
        if (!c.ok) {
            // The message must quote the unknown word. Its text is fixed here because one row is
            // refused; another such row would need its own expected word. The flags of a refused
            // list are not checked.
            EXPECT_NE(error.find("'purchase'"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(f.purchases, c.purchases) << c.list;
        EXPECT_EQ(f.adverts, c.adverts) << c.list;
        EXPECT_EQ(f.analytics, c.analytics) << c.list;
        EXPECT_EQ(f.social, c.social) << c.list;
    }
}

TEST(ServiceSwitches, TheCommandLineAndTheEnvironmentSwitchThemOn) {
    std::string error;
    // A repeated --fail adds to the earlier ones instead of replacing them, as the check for both
    // adverts and social below shows.
    auto options = ParseCommandLine({"--offline", "--fail", "adverts", "--fail", "social"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->offline);
    EXPECT_FALSE(ParseCommandLine({"--fail", "everything"}, error));
    EXPECT_NE(error.find("--fail"), std::string::npos);

    Log::SetQuiet(true);
    ::setenv("HEROCHAIN_FAIL", "purchases", 1);
    // The environment is read during this call and joined with the given switches: purchases comes
    // from the variable, adverts and social from the options, and analytics, named by neither,
    // stays off.
    ServiceSwitches::Configure(false, options->fail);
    ::unsetenv("HEROCHAIN_FAIL");
    EXPECT_TRUE(ServiceSwitches::Failures().purchases);
    EXPECT_TRUE(ServiceSwitches::Failures().adverts);
    EXPECT_TRUE(ServiceSwitches::Failures().social);
    EXPECT_FALSE(ServiceSwitches::Failures().analytics);

    // A known network state is set first, so NotReachable below can come from the offline switch
    // and not from the machine running the test.
    Device::Override({.reachability = NetworkReachability::ReachableViaLocalAreaNetwork});
    ::setenv("HEROCHAIN_OFFLINE", "1", 1);
    ServiceSwitches::Configure(false, {});
    ::unsetenv("HEROCHAIN_OFFLINE");
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    // With the variable gone, the same call brings back the overridden state: offline is worked
    // out afresh on each Configure and does not stick.
    ServiceSwitches::Configure(false, {});
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::ResetOverrides();
    ServiceSwitches::SetFailures({});
    Log::SetQuiet(false);
}

TEST(ServiceConfig, TheShippedFileHasEveryProductAndTheRatingSettings) {
    ServiceConfig config = ServiceConfig::Load(ServiceConfig::DefaultPath());
    // Stops here on a file that failed to load, since the checks below would then just repeat that
    // one fault. The product count is exact, so adding or removing a product in the file means
    // changing it here too.
    ASSERT_TRUE(config.loaded);
    EXPECT_EQ(config.products.size(), 15u);
    EXPECT_FALSE(config.rating.supportEmail.empty());
    // Both page texts must keep their {0} slot; without it there is no place to put a value in.
    EXPECT_NE(config.rating.iosReviewPage.find("{0}"), std::string::npos);
    EXPECT_NE(config.rating.androidDetailsPage.find("{0}"), std::string::npos);
}

// The test store's confirmation names the product in the player's language, not by its store id.
TEST(TestStorePanel, NamesTheProductInThePlayersLanguage) {
    Localization::SetTermsForTest("Vietnamese", {{"UIText/Gems", "Đá quý"}, {"UIText/Coins", "Xu"}, {"UIText/Shop_PackName", "Gói {0}"},
                                                 {"UIText/Shop_BigCoin", "Xu lớn"}});
    Localization::SetLanguage("Vietnamese");
    struct Case {
        ProductInfo product;
        const char* title;
    };
    // A gem or coin product is titled by its amount and the translated word, with 200000 written
    // as 200,000. "Pack 2" puts its 2 into the {0} of the pack term, "Support" uses the term given
    // as its last field, and a product with none of these keeps its store name.
    const Case cases[] = {
        {{"10 Gems", "$0.99", 0, 10, ""}, "10 Đá quý"},
        {{"200000 Coins", "$9.99", 200000, 0, ""}, "200,000 Xu"},
        {{"Pack 2", "$4.99", 50000, 120, ""}, "Gói 2"},
        {{"Support", "$2.99", 0, 0, "UIText/Shop_BigCoinInfo", "UIText/Shop_BigCoin"}, "Xu lớn"},
        {{"Remove Ads", "$1.99", 0, 0, ""}, "Remove Ads"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProductTitle(c.product), c.title) << c.product.name;
    // The language is shared by the whole process, so it is put back for whatever runs next.
    Localization::SetLanguage(Localization::kFallbackLanguage);
}

TEST(ServiceConfig, FaultsAreLoggedWithTheFileAndCostOnlyTheBadEntry) {
    Log::SetQuiet(true);
    Log::StartCapture();
    // Cut off inside the array, so the text is not valid JSON: nothing is kept, and the log names
    // the file.
    ServiceConfig broken = ServiceConfig::Parse("{\"products\": [", "test.json");
    EXPECT_FALSE(broken.loaded);
    EXPECT_TRUE(broken.products.empty());
    EXPECT_TRUE(Log::CapturedContains("test.json"));
    // Entry 0 has no price and entry 2 is a number, so both are dropped and entry 1 stays. The log
    // counts positions in the file, not among the kept products: the 7 is reported as product 2
    // although a single product remains.
    ServiceConfig partial = ServiceConfig::Parse(
        R"({"products": [{"name": "Pack 1"}, {"name": "Pack 2", "price": "$1"}, 7], "rating": {}})", "test.json");
    ASSERT_EQ(partial.products.size(), 1u);
    EXPECT_EQ(partial.products[0].name, "Pack 2");
    EXPECT_TRUE(Log::CapturedContains("test.json: product 0 needs"));
    EXPECT_TRUE(Log::CapturedContains("test.json: product 2 needs"));
    Log::StopCapture();
    Log::SetQuiet(false);
}

TEST_F(DesktopServicesTest, TheTestStoreRefusesWhatItCannotSellAndReportsEachRefusalAsFailed) {
    auto& store = MobileServices::Purchases();
    std::vector<std::string> failed, completed;
    store.purchaseFailed.Add([&](const std::string& name) { failed.push_back(name); });
    store.purchaseCompleted.Add([&](const std::string& name) { completed.push_back(name); });
    // Refused because no such product exists. Pack 1 is known and waits for its confirmation,
    // which in turn makes the store refuse Pack 2.
    store.Purchase("Pack 9");
    store.Purchase("Pack 1");
    store.Purchase("Pack 2");  // while Pack 1 waits for its confirmation
    ASSERT_TRUE(Click("OnclickConfirmPurchase"));
    // Switched on after Pack 1 is confirmed, so that sale completes while Pack 3, an attempt made
    // later, fails. The price of Pack 1 is withheld too, although it was on sale a moment ago.
    ServiceSwitches::SetFailures({.purchases = true});
    EXPECT_FALSE(store.IsInitialized());
    store.Purchase("Pack 3");
    EXPECT_EQ(failed, (std::vector<std::string>{"Pack 9", "Pack 2", "Pack 3"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"Pack 1"}));
    EXPECT_FALSE(store.StorePrice("Pack 1"));
}

TEST_F(DesktopServicesTest, TheHouseAdvertReportsItsEndFromAnotherThreadAfterItsWait) {
    // The cast reaches WaitForReports, which the test calls on the concrete type. It holds as long
    // as the desktop's advert service is a HouseAdverts.
    auto& adverts = static_cast<HouseAdverts&>(MobileServices::Adverts());
    std::atomic<int> reports = 0;
    std::thread::id reporter;
    adverts.interstitialCompleted.Add([&] {
        // Runs on the worker thread. The plain id is written before the atomic counter goes up,
        // and the test reads both after waiting for the reports, so it cannot see a half-made
        // result.
        reporter = std::this_thread::get_id();
        ++reports;
    });
    ASSERT_TRUE(adverts.IsInterstitialReady());
    adverts.ShowInterstitial();
    EXPECT_FALSE(adverts.IsInterstitialReady());  // one at a time
    // Half a second short of the closing time, so the click must be refused. The next 0.6 seconds
    // end 0.1 past it, and the same click works.
    harness->StepSeconds(HouseAdvertPanel::kCloseAfter - 0.5f);
    EXPECT_FALSE(Click("OnclickCloseAdvert"));
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(Click("OnclickCloseAdvert"));
    // The click hands the report to another thread. Without this wait the count could still be 0,
    // and the callback could touch local variables of a test that has already ended.
    adverts.WaitForReports();
    EXPECT_EQ(reports, 1);
    EXPECT_NE(reporter, std::this_thread::get_id());
    EXPECT_TRUE(adverts.IsInterstitialReady());
    ServiceSwitches::SetFailures({.adverts = true});
    EXPECT_FALSE(adverts.IsInterstitialReady());
    EXPECT_FALSE(adverts.IsRewardedReady());
}

TEST_F(DesktopServicesTest, HeadlessTheAlertIsAPanelThatOkCloses) {
    MobileServices::Alert().Show("Hero Chain", "Hello");
    ASSERT_NE(GameObject::Find("AlertPanel"), nullptr);
    // The same alert also goes to the log, as title and text joined by a colon.
    EXPECT_TRUE(Log::CapturedContains("alert: Hero Chain: Hello"));
    ASSERT_TRUE(Click("OnclickAlertOk"));
    // Gives the panel a frame to go away before it is looked up again.
    harness->Step();
    EXPECT_EQ(GameObject::Find("AlertPanel"), nullptr);
}

TEST_F(DesktopServicesTest, EveryPanelsDimIsStretchedToTheEdgesOfItsCanvas) {
    // The four panels are opened together and stay open, so the loop can find each by its name.
    MobileServices::Purchases().Purchase("Pack 1");
    MobileServices::Adverts().ShowRewarded();
    MobileServices::Review().RequestReview(nullptr);
    MobileServices::Alert().Show("t", "x");
    for (const char* panel : {"TestStorePanel", "HouseAdvertPanel", "RatingPanel", "AlertPanel"}) {
        GameObject* canvas = GameObject::Find(panel);
        ASSERT_NE(canvas, nullptr) << panel;
        // The dim is expected as the canvas's first child. A panel that puts anything else before
        // it would have that object measured instead.
        Transform* dim = canvas->transform().GetChild(0);
        ASSERT_NE(dim, nullptr) << panel;
        auto* rect = dim->gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << panel;
        // Anchors at opposite corners with no size added make the rectangle as large as its
        // parent: on a canvas 1080 wide, (1 - 0) * 1080 + 0 = 1080. It therefore follows the
        // canvas at any size, which a fixed width would not.
        EXPECT_EQ(rect->anchorMin, (Vector2{0.f, 0.f})) << panel;
        EXPECT_EQ(rect->anchorMax, (Vector2{1.f, 1.f})) << panel;
        EXPECT_EQ(rect->sizeDelta, (Vector2{0.f, 0.f})) << panel;
    }
}

}  // namespace
