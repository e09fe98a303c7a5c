// The shop: the pages and the "+" buttons that choose them, the support items' coin upgrades (the
// price by level, silent when short, paid directly, reported to analytics) with what they do in a
// stage read from the power-ups' own numbers, and the packs bought end to end through the test
// store, "Support" among them.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "core/EventManager.h"
#include "gameplay/pickups/SupportItemStats.h"
#include "menus/AllMissionManager.h"
#include "menus/SystemShopController.h"
#include "platform/i18n/Localization.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MobileServices.h"
#include "platform/ui/Image.h"
#include "services/App.h"
#include "services/IapController.h"

#include <fmt/format.h>

using namespace menu_test;

namespace {

// Analytics that keeps what it is told.
struct RecordingAnalytics : platform::AnalyticsService {
    // Borrowed, not owned: the recorder itself is handed over to MobileServices, so a test reads
    // what was logged through this vector, which has to outlive any LogEvent call.
    std::vector<std::pair<std::string, int>>* events;
    explicit RecordingAnalytics(std::vector<std::pair<std::string, int>>* e) : events(e) {}
    // Answers inside the call, so whoever waits for the dependency check goes on at once and no
    // frame has to be stepped for it.
    void CheckAndFixDependenciesAsync(std::function<void(platform::DependencyStatus)> done) override {
        done(platform::DependencyStatus::Available);
    }
    void Start() override {}
    bool Started() const override { return true; }
    // Keeps the event name and value and drops the parameter name. Events carrying another
    // parameter are passed over, so a test can compare the whole vector with the item events it
    // expects.
    void LogEvent(const std::string& name, const std::string& parameter, int value) override {
        if (parameter == kParameterItemId) events->emplace_back(name, value);
    }
};

class Shop : public MenuTest {
protected:
    // The row texts compared below are English literals such as "Chest coins", hence the fixed
    // system language, and the network is reported as reachable for the store. The override
    // follows the base set-up.
    void SetUp() override {
        MenuTest::SetUp();
        platform::Device::Override({.systemLanguage = "English",
                                    .reachability = platform::NetworkReachability::ReachableViaLocalAreaNetwork,
                                    .recordUrlsOnly = true});
        // The result is dropped: the call is there to have the mission manager asked for before a
        // test reads mission progress.
        AllMissionManager::Instance();
    }
    void TearDown() override {
        // The callback is static and would outlive the test, so it is emptied before the base
        // tears the scene down; otherwise a later purchase could call into a shop that is gone.
        IapController::refreshOpenShop = nullptr;
        MenuTest::TearDown();
    }
    // The menu with the platform services started, as after the start-up scene.
    void OpenMenuWithServices() {
        OpenMenu();
        // Installed ahead of App::Init, so what is logged from the start-up on reaches the vector.
        // A second call in the same test installs a new recorder over the same vector, which keeps
        // the older entries until the test clears it.
        platform::MobileServices::Install({.analytics = std::make_unique<RecordingAnalytics>(&analytics)});
        App::Init();
        harness->Step();
    }
    // Gives back the panel found after two frames, or null when none is there. A test that opens
    // the shop again must take the new pointer.
    SystemShopController* OpenShop(int page = 0) {
        OpenMenuWithServices();
        Menu()->ShowShop(page);
        harness->Step(2);
        return Panel();
    }
    static SystemShopController* Panel() { return platform::Engine::Current().FindObjectOfType<SystemShopController>(); }
    // Counts the clip named "button" among those played since the last ClearPlayedClips, so a test
    // clears the list just before the press it measures.
    static int Clicks() {
        const auto& played = platform::AudioDevice::PlayedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), std::string("button")));
    }

    // Filled through the recorder's pointer, in the order of the calls.
    std::vector<std::pair<std::string, int>> analytics;
};

TEST_F(Shop, EachWayInOpensItsPageWithTheOthersHiddenAndThePlusButtonsGone) {
    struct Case {
        const char* press;  // on the menu
        int page;
    };
    for (const Case& c : {Case{"OnclickShop", 0}, Case{"OnclickAddCoin", 1}, Case{"OnclickAddGem", 2}}) {
        SCOPED_TRACE(c.press);
        OpenMenuWithServices();
        ASSERT_TRUE(Click(c.press));
        harness->Step(2);
        SystemShopController* shop = Panel();
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < SystemShopController::kPages; ++i) {
            // Exactly one page may be open. For "OnclickAddCoin" the page is 1: systemAll[1] and
            // btnOn[1] are active and btnOFF[1] is hidden, while pages 0, 2 and up show the
            // reverse.
            EXPECT_EQ(shop->systemAll[i]->activeSelf(), i == c.page) << i;
            EXPECT_EQ(shop->btnOn[i]->activeSelf(), i == c.page) << i;
            EXPECT_EQ(shop->btnOFF[i]->activeSelf(), i != c.page) << i;
        }
        for (const auto& add : Menu()->btnAdd) EXPECT_FALSE(add->activeSelf());
    }
}

TEST_F(Shop, AnUpgradeCostsItsLevelsPriceAndIsSilentWhenCoinsAreShort) {
    struct Case {
        int level, coins;
        int levelAfter, coinsAfter;
    };
    // The prices follow from the rows: 500 from level 1, 1000 from 2, 2500 from 3 and 5000 from 4.
    // One coin short changes neither level nor coins. The last row has coins for several levels,
    // yet one press buys one: 20000 - 1000 = 19000.
    const Case cases[] = {
        {1, 500, 2, 0},     {2, 1000, 3, 0},  {3, 2500, 4, 0},   {4, 5000, 5, 0},  // exactly the price: 0 left
        {1, 499, 1, 499},   {4, 4999, 4, 4999},                                    // short: nothing
        {2, 20000, 3, 19000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.coins << " coins");
        GameManager::levelItemSupport[6] = c.level;
        GameManager::totalCoin = c.coins;
        // A bought case leaves its event in the shared vector, so without this the next case would
        // compare against two.
        analytics.clear();
        // Taken before the shop opens, as a baseline: the test asks that the counter does not
        // move, whatever value earlier cases left in it.
        const int missionCoins = DataController::GetMissionMainByID(7)->progress;
        SystemShopController* shop = OpenShop();
        // Cleared after opening, so that sounds from the way in do not add to the one click
        // expected of the press.
        platform::AudioDevice::ClearPlayedClips();
        ASSERT_TRUE(Click("UpgradeItemSupport(6)"));
        EXPECT_EQ(GameManager::levelItemSupport[6], c.levelAfter);
        EXPECT_EQ(GameManager::totalCoin, c.coinsAfter);
        EXPECT_EQ(Clicks(), 1) << "the button sound, and only that when refused";
        EXPECT_TRUE(Toasts().empty());
        EXPECT_EQ(DataController::GetMissionMainByID(7)->progress, missionCoins) << "paid directly, no mission 7";
        const bool bought = c.levelAfter > c.level;
        using Events = std::vector<std::pair<std::string, int>>;
        // The value reported is the item's index, 6, not its new level, and a refused press
        // reports nothing.
        const Events expected = bought ? Events{{"ClickSkill", 6}} : Events{};
        EXPECT_EQ(analytics, expected);
        // The bar fills by a fifth per level: level 2 gives 0.4, level 4 gives 0.8 and level 5 a
        // full bar, where the button gives way to the maximum mark.
        EXPECT_FLOAT_EQ(shop->clipProgressSup[6]->fillAmount, c.levelAfter < 5 ? c.levelAfter / 5.f : 1.f);
        EXPECT_EQ(shop->buttonUpgradeSup[6]->activeSelf(), c.levelAfter < 5);
        EXPECT_EQ(shop->maxSup[6]->activeSelf(), c.levelAfter == 5);
        // The label is indexed by the level just reached, so it names the price of the next
        // upgrade. Level 5 has no next one and is left out.
        if (c.levelAfter < 5) {
            EXPECT_EQ(shop->textPriceSup[6]->text, fmt::format("{}", shop->priceCoinSup[c.levelAfter]));
        }
    }
}

TEST_F(Shop, AnItemAtTheLastLevelShowsAFullBarNoButtonAndOnlyItsValue) {
    GameManager::levelItemSupport = {5, 5, 5, 5, 5, 5, 5};
    GameManager::totalCoin = 100000;
    SystemShopController* shop = OpenShop();
    for (int i = 0; i < SystemShopController::kItems; ++i) {
        EXPECT_FLOAT_EQ(shop->clipProgressSup[i]->fillAmount, 1.f) << i;
        EXPECT_FALSE(shop->buttonUpgradeSup[i]->activeInHierarchy()) << i;
        // The arrow separates the present value from the next, so its absence means the row gives
        // one value.
        EXPECT_EQ(shop->textStatSup[i]->text.find("→"), std::string::npos) << shop->textStatSup[i]->text;
    }
    // Called directly, since the hidden button could not be pressed: the method itself has to
    // refuse at level 5, even with 100000 coins at hand.
    shop->UpgradeItemSupport(3);
    EXPECT_EQ(GameManager::levelItemSupport[3], 5);
    EXPECT_EQ(GameManager::totalCoin, 100000);
}

// What a row says is what the stage will do: the numbers of SupportItemStats at the item's level
// and the next, whatever the other items' levels.
TEST_F(Shop, EachItemShowsTheStageNumbersOfItsLevelAndTheNext) {
    // No item stands at level 5, so all seven rows have a next value to show.
    GameManager::levelItemSupport = {2, 1, 3, 4, 2, 3, 1};
    SystemShopController* shop = OpenShop();
    // Takes the current levels, replaces the one item's and computes the stats from the result.
    // at(0, 3) therefore uses {3, 1, 3, 4, 2, 3, 1}. The levels are read at the call, so after an
    // upgrade it works from the new ones.
    auto at = [](int item, int level) {
        std::array<int, SupportItemStats::kItems> levels{};
        std::copy(GameManager::levelItemSupport.begin(), GameManager::levelItemSupport.end(), levels.begin());
        levels[item] = level;
        return SupportItemStats::ForLevels(levels);
    };
    // The cast cuts the fraction off rather than rounding: 7.9 reads "7 s".
    auto seconds = [](float s) { return fmt::format("{} s", static_cast<int>(s)); };
    // The bomb row adds 0.5 to the radius on both sides of the arrow, so a radiusBomb of 2 reads
    // 2.5. Shield points are cut to whole numbers like the seconds.
    const std::pair<int, std::string> expected[] = {
        {0, fmt::format("Chest coins: {} → {}", at(0, 2).maxGemInChest, at(0, 3).maxGemInChest)},
        {1, fmt::format("Heals: {} → {}", at(1, 1).hpBuff, at(1, 2).hpBuff)},
        {2, fmt::format("Lasts: {} → {}", seconds(at(2, 3).durationAtkSpeed), seconds(at(2, 4).durationAtkSpeed))},
        {3, fmt::format("Lasts: {} → {}", seconds(at(3, 4).durationMagnet), seconds(at(3, 5).durationMagnet))},
        {4, fmt::format("Blast radius: {:.1f} → {:.1f}", at(4, 2).radiusBomb + 0.5f, at(4, 3).radiusBomb + 0.5f)},
        {5, fmt::format("Shield: {} → {}", static_cast<int>(at(5, 3).shieldPoints), static_cast<int>(at(5, 4).shieldPoints))},
        {6, fmt::format("Freeze time: {} → {}", seconds(at(6, 1).durationFreeze), seconds(at(6, 2).durationFreeze))},
    };
    for (const auto& [item, text] : expected) EXPECT_EQ(shop->textStatSup[item]->text, text) << item;
    // Exactly the price from level 1 to 2, so the open row has to move on from 1 → 2 to 2 → 3
    // without the shop being reopened.
    GameManager::totalCoin = 500;
    shop->UpgradeItemSupport(6);
    EXPECT_EQ(shop->textStatSup[6]->text,
              fmt::format("Freeze time: {} → {}", seconds(at(6, 2).durationFreeze), seconds(at(6, 3).durationFreeze)));
}

TEST_F(Shop, APackBoughtThroughTheTestStoreGrantsCountsMissionEightAndIsSavedAtOnce) {
    GameManager::totalCoin = 100;
    GameManager::totalGem = 4;
    // Progress is compared with this baseline, as the test asks for one more and not for a fixed
    // count.
    const int packs = DataController::GetMissionMainByID(8)->progress;
    OpenShop(SystemShopController::kPagePacks);
    ASSERT_TRUE(Click("OnclickBuyCombo(2)"));
    harness->Step();
    ASSERT_NE(platform::GameObject::Find("TestStorePanel"), nullptr) << "the store asks first";
    EXPECT_EQ(GameManager::totalCoin, 100) << "nothing before the store confirms";
    ASSERT_TRUE(Click("OnclickConfirmPurchase"));
    harness->Step(2);
    // The pack adds to what was there: 100 + 80000 coins and 4 + 300 gems.
    EXPECT_EQ(GameManager::totalCoin, 80100);
    EXPECT_EQ(GameManager::totalGem, 304);
    EXPECT_EQ(DataController::GetMissionMainByID(8)->progress, packs + 1);
    // Read from the stored preferences with no SaveGame call in the test, so the purchase itself
    // must have written them.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("totalCoin"), 80100) << "saved without waiting for a scene change";
    EXPECT_EQ(platform::PlayerPrefs::GetInt("totalGem"), 304);
}

TEST_F(Shop, SupportIsHiddenOnceBoughtAtOnceAndEveryTimeTheShopOpensAgain) {
    SystemShopController* shop = OpenShop();
    ASSERT_TRUE(shop->buttonBuyBigCoin->activeSelf());
    ASSERT_TRUE(Click("OnclickBuyBigCoin"));
    harness->Step();
    ASSERT_TRUE(Click("OnclickConfirmPurchase"));
    harness->Step();
    EXPECT_EQ(GameManager::unlockCoinBig, 1);
    // The same panel has stayed open since the purchase, so it must refresh itself.
    EXPECT_FALSE(shop->buttonBuyBigCoin->activeSelf()) << "hidden as soon as the store reports it";
    // Reopening twice shows that the button stays away on later openings too, not just on the
    // panel that saw the purchase.
    for (int reopen = 0; reopen < 2; ++reopen) {
        ASSERT_TRUE(Click("OnclickClose"));
        // The closed panel lives on while it slides out; the extra tenth of a second carries the
        // clock past its removal, which the next line requires.
        harness->StepSeconds(SystemShopController::kSlideOut + 0.1f);
        ASSERT_EQ(Panel(), nullptr);
        Menu()->OnclickShop();
        harness->Step(2);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(Panel()->buttonBuyBigCoin->activeSelf());
    }
}

TEST_F(Shop, AProductIndexOutsideTheCatalogueOnlyClicks) {
    SystemShopController* shop = OpenShop();
    platform::AudioDevice::ClearPlayedClips();
    // Indices past the end and below zero, one per kind of product. Each call still plays its
    // click, which makes the three counted below, but none may bring up the store's panel.
    shop->OnclickBuyShopCoin(5);
    shop->OnclickBuyShopGem(-1);
    shop->OnclickBuyCombo(4);
    harness->Step();
    EXPECT_EQ(Clicks(), 3);
    EXPECT_EQ(platform::GameObject::Find("TestStorePanel"), nullptr);
}

TEST_F(Shop, ClosingResetsTheTabBarBringsBackThePlusButtonsAndSlidesOut) {
    OpenShop();
    ASSERT_TRUE(Click("OnclickClose"));
    // The tab and the "+" buttons are back in the same frame as the press, while the panel is
    // still there; neither waits for the slide to end.
    EXPECT_EQ(Menu()->selectedTab(), MainController::kTabNone);
    for (const auto& add : Menu()->btnAdd) EXPECT_TRUE(add->activeSelf());
    EXPECT_NE(Panel(), nullptr);
    harness->StepSeconds(SystemShopController::kSlideOut + 0.05f);
    EXPECT_EQ(Panel(), nullptr);
    // Checked after the panel has gone: a callback left set would point at a destroyed shop.
    EXPECT_FALSE(static_cast<bool>(IapController::refreshOpenShop)) << "no closed shop is called back";
}

}  // namespace
