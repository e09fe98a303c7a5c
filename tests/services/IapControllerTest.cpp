// Purchases end to end through the desktop test store: the confirmation panel, the grant of the
// product table, saving at once, the mission notice and the completion alert; and the refusals
// (no network, a store that is not initialised, a cancelled confirmation).
#include "ServicesFixture.h"

#include "core/EventParam.h"
#include "platform/services/TestStore.h"
#include "services/IapController.h"
#include "services/LocalizePrice.h"

#include <gtest/gtest.h>

using namespace services_test;
using platform::MobileServices;

namespace {

// Hears the shop's mission notices.
struct MissionEar : platform::Object {
    std::vector<std::pair<int, int>> heard;
    // A payload that is not an integer is recorded as -1, so a malformed notice shows up in the
    // comparison instead of vanishing.
    void Hear(EventParam p) { heard.emplace_back(p.data.asInt().value_or(-1), p.data2.asInt().value_or(-1)); }
};

// Starts the services for each test and listens for mission notices, so a test can compare what a
// purchase granted with what it announced.
class IapControllerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartServices();
        iap = App::Iap;
        ASSERT_NE(iap, nullptr);
        EventManager::RegisterListener("MissionSystem", &ear, &MissionEar::Hear);
    }
    // The listener is removed while the ear still exists, and the static shop callback is cleared
    // because a test may have set one that captures its own locals by reference.
    void TearDown() override {
        EventManager::RemoveListener("MissionSystem", &ear, &MissionEar::Hear);
        IapController::refreshOpenShop = nullptr;
        ServicesTest::TearDown();
    }
    // A player's purchase: the buy button, then the test store's confirmation, then the alert.
    void BuyAndConfirm(const std::string& product) {
        iap->Buy(product);
        ASSERT_TRUE(Showing("TestStorePanel")) << product;
        ASSERT_TRUE(Click("OnclickConfirmPurchase"));
    }
    // The alert names the product exactly as it was passed in, even when the product table does
    // not know it.
    std::string CompletionText(const std::string& product) const {
        return "The purchase of product " + product + " has completed successfully.";
    }

    IapController* iap = nullptr;
    MissionEar ear;
};

// Follows one purchase through the whole path, from the buy button to the store file, and compares
// amounts with the balances read beforehand rather than with fixed totals.
TEST_F(IapControllerTest, Pack3GrantsCoinsAndGemsSendsOneMissionNoticeAndIsSavedAtOnce) {
    int coins = GameManager::totalCoin, gems = GameManager::totalGem;
    BuyAndConfirm("Pack 3");
    EXPECT_EQ(GameManager::totalCoin, coins + 80000);
    EXPECT_EQ(GameManager::totalGem, gems + 300);
    // Comparing the whole list checks the count as well as the content: a second notice would fail
    // here.
    EXPECT_EQ(ear.heard, (std::vector<std::pair<int, int>>{{8, 1}}));
    EXPECT_EQ(AlertText("Title"), "Hero Chain");
    EXPECT_EQ(AlertText("Message"), CompletionText("Pack 3"));
    // No save point has come: the grant is in the file all the same.
    ReopenStore();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("totalCoin"), coins + 80000);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("totalGem"), gems + 300);
}

TEST_F(IapControllerTest, EveryProductGrantsItsAmountsCoinsBeforeGems) {
    struct Case {
        const char* product;
        int coins, gems;
    };
    // Pack 3 and Support are not in this list, since each has a test of its own.
    const Case cases[] = {
        {"15000 Coins", 15000, 0}, {"50000 Coins", 50000, 0}, {"90000 Coins", 90000, 0},   {"200000 Coins", 200000, 0},
        {"450000 Coins", 450000, 0}, {"10 Gems", 0, 10},      {"35 Gems", 0, 35},          {"60 Gems", 0, 60},
        {"135 Gems", 0, 135},       {"300 Gems", 0, 300},     {"Pack 1", 20000, 15},       {"Pack 2", 50000, 120},
        {"Pack 4", 120000, 500},
    };
    for (const Case& c : cases) {
        int coins = GameManager::totalCoin, gems = GameManager::totalGem;
        // Cleared on each pass, so that the size of 1 below belongs to this product alone.
        ear.heard.clear();
        // Calls the completion handler directly, without the confirmation panel, so the loop tests
        // just the grant, the notice and the alert.
        iap->EventSuccess(c.product);
        EXPECT_EQ(GameManager::totalCoin - coins, c.coins) << c.product;
        EXPECT_EQ(GameManager::totalGem - gems, c.gems) << c.product;
        EXPECT_EQ(ear.heard.size(), 1u) << c.product;
        EXPECT_EQ(AlertText("Message"), CompletionText(c.product));
        // The alert is dismissed and a frame stepped before the next product, so that the next
        // pass reads its own alert and not this one.
        ASSERT_TRUE(Click("OnclickAlertOk"));
        harness->Step();
    }
}

// The unlock is a flag, not a counter: after two purchases it is still 1, while the shop callback
// has run twice, once for each completion.
TEST_F(IapControllerTest, SupportTwiceUnlocksBigCoinsOnceRefreshesTheOpenShopAndSendsNoNotice) {
    int refreshed = 0;
    IapController::refreshOpenShop = [&refreshed] { ++refreshed; };
    BuyAndConfirm("Support");
    // Closes the first alert, so the text checked at the end comes from the second purchase.
    ASSERT_TRUE(Click("OnclickAlertOk"));
    harness->Step();
    BuyAndConfirm("Support");
    EXPECT_EQ(GameManager::unlockCoinBig, 1);
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_EQ(AlertText("Message"), CompletionText("Support"));
}

TEST_F(IapControllerTest, ACompletionWithTheShopClosedStillGrantsAndHoldsThroughAPause) {
    // Confirms the precondition: with no callback set, the completion below has no shop to refresh
    // and must still grant.
    ASSERT_FALSE(IapController::refreshOpenShop);
    iap->EventSuccess("Support");
    iap->EventSuccess("10 Gems");
    int gems = GameManager::totalGem;
    // The store is reopened after the pause, so the values read next come from the file and not
    // from memory.
    harness->engine().SetApplicationPaused(true);
    ReopenStore();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("unlockCoinBig"), 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("totalGem"), gems);
}

// An unrecognised name passes through the completion without touching coins, gems or the unlock
// and without a mission notice; the alert is its one visible result.
TEST_F(IapControllerTest, AnUnknownProductGrantsNothingAndStillAlerts) {
    int coins = GameManager::totalCoin, gems = GameManager::totalGem;
    iap->EventSuccess("Pack 9");
    EXPECT_EQ(GameManager::totalCoin, coins);
    EXPECT_EQ(GameManager::totalGem, gems);
    EXPECT_EQ(GameManager::unlockCoinBig, 0);
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_EQ(AlertText("Message"), CompletionText("Pack 9"));
}

// Cancelling closes the panel with no grant and no notice, and no alert follows.
TEST_F(IapControllerTest, CancellingTheConfirmationChangesNothingAndShowsNothing) {
    int coins = GameManager::totalCoin;
    iap->Buy("Pack 1");
    ASSERT_TRUE(Click("OnclickCancelPurchase"));
    harness->Step();
    EXPECT_FALSE(Showing("TestStorePanel"));
    EXPECT_FALSE(Showing("AlertPanel"));
    EXPECT_EQ(GameManager::totalCoin, coins);
    EXPECT_TRUE(ear.heard.empty());
}

TEST_F(IapControllerTest, WithoutNetworkTheBuyButtonDoesNothing) {
    // The fixture reports a network by default, so the device has to be taken offline before the
    // purchase is tried.
    platform::Device::SetOffline(true);
    int coins = GameManager::totalCoin;
    iap->Buy("Pack 3");
    harness->Step();
    EXPECT_FALSE(Showing("TestStorePanel"));
    EXPECT_FALSE(Showing("AlertPanel"));
    EXPECT_EQ(GameManager::totalCoin, coins);
}

TEST_F(IapControllerTest, AStoreThatIsNotInitialisedGetsTheNotInitialisedAlert) {
    // The switch is set after the services have started and still takes effect on the next
    // purchase; the fixture resets it around each test.
    platform::ServiceSwitches::SetFailures({.purchases = true});
    iap->Buy("Pack 3");
    EXPECT_FALSE(Showing("TestStorePanel"));
    EXPECT_EQ(AlertText("Title"), "Hero Chain");
    EXPECT_EQ(AlertText("Message"), "The purchase of product has not been initialized.");
    ASSERT_TRUE(Click("OnclickAlertOk"));
    harness->Step();
    EXPECT_FALSE(Showing("AlertPanel"));
}

TEST_F(IapControllerTest, TheConfirmationNamesTheProductItsGrantAndItsConfiguredPrice) {
    iap->Buy("Pack 2");
    // A missing object or text gives "(missing)", so a failed lookup reads differently from an
    // element that shows an empty string.
    auto shown = [](const char* name) {
        platform::GameObject* o = platform::GameObject::Find(name);
        auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
        return text ? text->Shown() : std::string("(missing)");
    };
    EXPECT_EQ(shown("ProductName"), "Pack 2");
    EXPECT_EQ(shown("GrantCoins"), "+50,000");
    EXPECT_EQ(shown("GrantGems"), "+120");
    EXPECT_EQ(shown("Price"), "Price: " + iap->GetPriceOfProduct("Pack 2"));
    EXPECT_NE(shown("TestNotice").find("charges nothing"), std::string::npos);
    // A second purchase while this one waits is refused, not stacked.
    iap->Buy("Pack 1");
    EXPECT_EQ(CountObjects("TestStorePanel"), 1);
}

TEST_F(IapControllerTest, PricesComeFromTheConfigurationAndEveryProductOfTheTableIsConfigured) {
    const char* products[] = {"15000 Coins", "50000 Coins", "90000 Coins", "200000 Coins", "450000 Coins",
                              "10 Gems",     "35 Gems",     "60 Gems",     "135 Gems",     "300 Gems",
                              "Pack 1",      "Pack 2",      "Pack 3",      "Pack 4",       "Support"};
    // The equal sizes together with the lookups below work both ways: no product of this list
    // lacks a configuration, and no extra one is configured.
    EXPECT_EQ(iap->Products.size(), std::size(products));
    for (const char* product : products) {
        const platform::ProductInfo* info = MobileServices::Purchases().Product(product);
        ASSERT_NE(info, nullptr) << product;
        EXPECT_FALSE(info->price.empty()) << product;
        EXPECT_EQ(iap->GetPriceOfProduct(product), info->price);
    }
    // An unknown product has an empty price string, not an error.
    EXPECT_EQ(iap->GetPriceOfProduct("Pack 9"), "");
}

TEST_F(IapControllerTest, LocalizePriceShowsThePriceWhenItFirstBecomesActive) {
    platform::GameObject* label = platform::GameObject::Create("Price");
    auto* text = label->AddComponent<platform::Text>();
    auto* price = label->AddComponent<LocalizePrice>();
    price->_productName = "Pack 4";
    price->_txtPrice = text;
    // The component's fields are filled in before this first step, as the price is put into the
    // label when it first becomes active.
    harness->Step();
    EXPECT_EQ(text->Shown(), iap->GetPriceOfProduct("Pack 4"));
    // Without this, two empty strings would pass the comparison above.
    EXPECT_FALSE(text->Shown().empty());
}

// A store that reports its own localised prices: those win over the configured ones.
class PricedStore : public platform::TestStore {
public:
    using TestStore::TestStore;
    // An empty optional means the store has no price of its own for that product, and the
    // configured one is used: Pack 1 is overridden here and Pack 2 falls back.
    std::optional<std::string> StorePrice(const std::string& name) const override {
        if (name == "Pack 1") return std::string("49.000 ₫");
        return std::nullopt;
    }
};

// Builds its own harness instead of using the fixture, because the priced store must be installed
// before App::Init starts the services.
TEST(IapControllerPrices, TheStoresOwnPriceWinsOverTheConfiguredOne) {
    platform::Log::SetQuiet(true);
    {
        platform::Harness harness;
        auto config = platform::ServiceConfig::Load(platform::ServiceConfig::DefaultPath());
        platform::ServiceBackends backends;
        backends.purchases = std::make_unique<PricedStore>(config.products);
        MobileServices::Install(std::move(backends), config);
        App::Init();
        ASSERT_NE(App::Iap, nullptr);
        EXPECT_EQ(App::Iap->GetPriceOfProduct("Pack 1"), "49.000 ₫");
        EXPECT_EQ(App::Iap->GetPriceOfProduct("Pack 2"), MobileServices::Purchases().Product("Pack 2")->price);
    }
    EXPECT_EQ(App::Iap, nullptr);  // gone with its engine
    platform::Log::SetQuiet(false);
}

}  // namespace
