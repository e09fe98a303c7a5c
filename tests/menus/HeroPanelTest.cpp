// The hero panel: the roster's order and looks, what the selected hero shows, the two coin
// upgrades with their order of refusals, the mission they count, and an upgrade seen in the stage.
#include "MenuFixture.h"

#include "core/DataController.h"
#include "core/SetDataHeroes.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "menus/AllMissionManager.h"
#include "menus/CurrencyManager.h"
#include "menus/InfoAwakeHero.h"
#include "menus/SystemHeroController.h"
#include "platform/device/Screen.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"

#include <algorithm>

using namespace menu_test;

namespace {

// Starts from fixed save data: heroes 0, 2 and 5 are owned and the rest locked. The tests lean on
// that split, using hero 2 as the owned hero that gets upgraded and hero 3 as the locked one.
class HeroPanel : public MenuTest {
protected:
    // The base SetUp runs first, so the unlock flags written here are the ones the test sees. The
    // loop writes every slot, 0 for a locked hero as well, so no earlier unlock survives.
    void SetUp() override {
        MenuTest::SetUp();
        for (int id = 0; id < GameManager::kHeroSlots; ++id) GameManager::unlockHero[id] = id == 0 || id == 2 || id == 5;
        AllMissionManager::Instance();
    }

    // The hero tab opened; the panel has had its first frames.
    SystemHeroController* OpenHeroes() {
        // Opens the menu afresh on each call, so a test that loops can change the save data and
        // call this again. With indexMain at 0 the menu already opens on the hero panel, and the
        // tab is pressed only if no panel came up.
        OpenMenu();
        if (!Panel()) {
            Menu()->OnclickHero();
            harness->Step(2);
        }
        return Panel();
    }
    // Looks the panel up again on every call instead of keeping a pointer, because the panel is
    // gone once it has been closed. Null means that no hero panel is open.
    static SystemHeroController* Panel() {
        return platform::Engine::Current().FindObjectOfType<SystemHeroController>();
    }
    // Gives a reference into the stored roster, so a test writes levels and tiers straight into
    // the save data. The id must have a record, as the pointer is not checked.
    static HeroInfo& Hero(int id) { return *DataController::GetHeroByID(id); }
    static int Progress(int mission) { return DataController::GetMissionMainByID(mission)->progress; }

    // The toasts the panel put on its layer.
    static std::vector<std::string> PanelToasts() {
        // Reads the texts in the order of the layer's children and keeps duplicates, so two equal
        // refusals count as two entries. Toasts that are no longer alive but still hang in the
        // tree are left out.
        std::vector<std::string> texts;
        for (platform::Transform* child : Menu()->pointMid->transform().children())
            if (auto* toast = child->gameObject().GetComponent<Notification>())
                if (toast->alive() && toast->textNotifice) texts.push_back(toast->textNotifice->text);
        return texts;
    }
};

// Two orders are checked against each other. The siblings on screen are sorted, owned heroes first
// and each group by rising id, while allHeroes and graphicAllHero stay indexed by hero id. Code
// that takes a sibling position for an id would pick the wrong hero: position 1 holds hero 2.
TEST_F(HeroPanel, LockedHeroesFollowTheUnlockedOnesEachInItsOwnSlot) {
    SystemHeroController* panel = OpenHeroes();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> order;
    // The slots' parent may hold other children too, so only names that begin with the slot prefix
    // are collected.
    for (platform::Transform* child : panel->allHeroes[0]->transform().parent()->children())
        if (child->gameObject().name.rfind("OnclickHero(", 0) == 0) order.push_back(child->gameObject().name);
    const std::vector<std::string> expected = {"OnclickHero(0)", "OnclickHero(2)", "OnclickHero(5)", "OnclickHero(1)",
                                               "OnclickHero(3)", "OnclickHero(4)", "OnclickHero(6)", "OnclickHero(7)",
                                               "OnclickHero(8)", "OnclickHero(9)"};
    EXPECT_EQ(order, expected);
    for (int id = 0; id < GameManager::kHeroKinds; ++id) {
        EXPECT_EQ(panel->allHeroes[id]->gameObject().name, fmt::format("OnclickHero({})", id));
        EXPECT_EQ(panel->graphicAllHero[id]->grey, GameManager::unlockHero[id] == 0) << id;
    }
    EXPECT_EQ(panel->idHr, 0);
}

TEST_F(HeroPanel, ALockedHeroIsShownGreyAndBothUpgradesAreRefusedForFree) {
    GameManager::totalCoin = 100000;
    // Level 40 is well above the 10 that skill level 1 asks for, and the coins would cover either
    // upgrade, so the lock is the only thing left to refuse them. The 10 exp make the empty bar a
    // result of the lock too, not of a hero without exp.
    Hero(3).level = 40;
    Hero(3).exp = 10;
    SystemHeroController* panel = OpenHeroes();
    panel->OnclickHero(3);
    EXPECT_TRUE(panel->ImageSkill->grey);
    EXPECT_FLOAT_EQ(panel->ClipExp->fillAmount, 0.f);
    EXPECT_EQ(panel->nameHero->text, "Trent");
    // Both counters are read before the presses, since a refused upgrade must move neither the
    // skill mission nor the coin mission.
    const int skillMissions = Progress(3), coinMissions = Progress(CurrencyManager::kMissionSpendCoin);
    panel->OnclickUpgradeSkillHero();
    panel->OnclickUpgradeTierHero();
    harness->Step();
    const std::string locked = platform::Localization::Get("Notification/Notifice_UnlockHeroes");
    // One toast for each refused press, with the same text, which shows that the lock is reported
    // ahead of any level or coin condition.
    EXPECT_EQ(PanelToasts(), (std::vector<std::string>{locked, locked}));
    EXPECT_EQ(GameManager::totalCoin, 100000);
    EXPECT_EQ(Hero(3).lvlSkill, 1);
    EXPECT_EQ(Hero(3).quality, 0);
    EXPECT_EQ(Progress(3), skillMissions);
    EXPECT_EQ(Progress(CurrencyManager::kMissionSpendCoin), coinMissions);
}

// The skill can be raised only when level > 10 * lvlSkill, and this is tested before the coins. At
// skill 1, level 10 is refused with "ask level 10" despite 100000 coins, while level 11 passes and
// goes on to the price.
TEST_F(HeroPanel, TheSkillNeedsALevelAboveTenTimesItsLevelThenCoins) {
    struct Case {
        int level, lvlSkill, coins;
        bool upgraded;
        std::string toast;
    };
    const std::string noCoin = platform::Localization::Get("Notification/Notifice_DontHaveCoin");
    auto askLevel = [](int n) { return platform::Localization::Format("Notification/Notifice_AskLevelHero", n); };
    // The rows sit on the edges of the rules: a level equal to the limit is refused, one above it
    // passes, and coins equal to the price are enough while 479 of 480 are not. The accepted rows
    // hold exactly the price, so they must end at 0 coins.
    const Case cases[] = {
        {10, 1, 100000, false, askLevel(10)},
        {11, 1, 480, true, ""},  // exactly the price
        {11, 1, 479, false, noCoin},
        {21, 2, 1680, true, ""},
        {30, 3, 100000, false, askLevel(30)},
        {41, 4, 5500, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {} skill {}", c.level, c.lvlSkill));
        // Hero and coins are set before the menu is opened again, so the panel is built from this
        // row. The fresh menu also drops the toast of a refused row, which would otherwise fail
        // the empty check of the next one.
        Hero(2).level = c.level;
        Hero(2).lvlSkill = c.lvlSkill;
        GameManager::totalCoin = c.coins;
        SystemHeroController* panel = OpenHeroes();
        panel->OnclickHero(2);
        const int skillMissions = Progress(3), coinMissions = Progress(CurrencyManager::kMissionSpendCoin);
        panel->OnclickUpgradeSkillHero();
        harness->Step();
        EXPECT_EQ(Hero(2).lvlSkill, c.lvlSkill + (c.upgraded ? 1 : 0));
        EXPECT_EQ(Progress(3), skillMissions + (c.upgraded ? 1 : 0));
        // The coin mission counts purchases and not coins: spending 480 or 5500 adds 1 either way.
        EXPECT_EQ(Progress(CurrencyManager::kMissionSpendCoin), coinMissions + (c.upgraded ? 1 : 0));
        if (c.upgraded) {
            EXPECT_EQ(GameManager::totalCoin, 0);
            EXPECT_TRUE(PanelToasts().empty());
            // The label must show the new level straight after the purchase, without the hero
            // being selected again.
            EXPECT_EQ(panel->nameSkill->text, fmt::format("{} {} {}", platform::Localization::Get("Heroes/Name_Skill_Hero_2"),
                                                          platform::Localization::Get("UIText/Attribute_Level"),
                                                          c.lvlSkill + 1));
        } else {
            EXPECT_EQ(GameManager::totalCoin, c.coins);
            EXPECT_EQ(PanelToasts(), std::vector<std::string>{c.toast});
        }
        // Skill level 5 is the top. The last row goes from 4 to 5 and so loses its button, while a
        // refused row keeps it.
        EXPECT_EQ(panel->btnUpgradeSkill->activeSelf(), Hero(2).lvlSkill < 5);
    }
}

TEST_F(HeroPanel, ASkillThatIsTheSameAtEveryLevelIsNotSold) {
    const int hawk = 4;
    const auto& row = GameManager::dataSkill[hawk];
    // Guards the premise of the test: if the table ever gives this hero differing values, it stops
    // here instead of failing later for a confusing reason.
    ASSERT_TRUE(std::all_of(row.begin(), row.end(), [&](int v) { return v == row[0]; }));
    GameManager::unlockHero[hawk] = 1;
    // Level 50 and 100000 coins meet both conditions of an ordinary skill upgrade, so only the
    // flat row of values can be the cause of the refusal.
    Hero(hawk).level = 50;
    Hero(hawk).lvlSkill = 1;
    GameManager::totalCoin = 100000;
    SystemHeroController* panel = OpenHeroes();
    panel->OnclickHero(hawk);
    harness->Step();
    EXPECT_FALSE(panel->btnUpgradeSkill->activeSelf());
    // Calls the handler directly, since the hidden button can't be pressed. The handler has to
    // refuse by itself and not rely on the button being hidden.
    panel->OnclickUpgradeSkillHero();
    EXPECT_EQ(Hero(hawk).lvlSkill, 1);
    EXPECT_EQ(GameManager::totalCoin, 100000);
}

TEST_F(HeroPanel, AwakeningCostsCoinsOnlyChangesTheSkinAtOnceAndStopsAtThree) {
    Hero(2).level = 1;  // no level condition for the tier
    SystemHeroController* panel = OpenHeroes();
    panel->OnclickHero(2);
    // One price per step, indexed by the tier the hero has before the purchase: 1000 leads to tier
    // 1, 10000 to tier 2 and 40000 to tier 3. The label must move on to the next price without a
    // new selection.
    const int prices[] = {1000, 10000, 40000};
    for (int tier = 0; tier < 3; ++tier) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(panel->textPriceAwakeHero->text, std::to_string(prices[tier]));
        GameManager::totalCoin = prices[tier];
        const int skillMissions = Progress(3);
        panel->OnclickUpgradeTierHero();
        EXPECT_EQ(Hero(2).quality, tier + 1);
        EXPECT_EQ(GameManager::totalCoin, 0);
        EXPECT_EQ(Progress(3), skillMissions) << "the tier counts for no mission of its own";
        EXPECT_EQ(panel->skeletonHero->skeleton()->skin(), fmt::format("set {}", tier + 1));
        // Stars light from the left up to the new tier: after the second purchase stars 0 and 1
        // are on and star 2 is off.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(panel->stars[s]->activeSelf(), s < tier + 1);
        // Looked up before any frame is stepped, so the effect must be attached within the press
        // itself. It has to be gone before the next round, or that round would find the old one.
        EXPECT_NE(panel->skeletonHero->transform().Find("EffUpgrade"), nullptr);
        harness->Step(60);  // the effect has gone
        EXPECT_EQ(panel->skeletonHero->transform().Find("EffUpgrade"), nullptr);
    }
    EXPECT_FALSE(panel->btnAwakeHero->activeSelf());
    GameManager::totalCoin = 0;
    panel->OnclickUpgradeTierHero();  // refused: toast, nothing changes
    EXPECT_EQ(Hero(2).quality, 3);
}

TEST_F(HeroPanel, TheShownStatsAreTheOnesTheStageGivesTheHero) {
    Hero(2).level = 15;
    Hero(2).quality = 2;
    SystemHeroController* panel = OpenHeroes();
    panel->OnclickHero(2);
    SetDataHeroes calc;
    // The expected numbers come from the game's own calculation on the same stored hero, level 15
    // and tier 2, so a balance change doesn't break this test.
    ASSERT_TRUE(calc.SetDataInfo(2, false, false));
    // The format keeps up to seven significant digits and drops trailing zeros, so 120.0 is shown
    // as "120". Both sides go through it, because the panel offers text only.
    EXPECT_EQ(panel->texhMeshInfoPlayer[0]->text, fmt::format("{:.7g}", calc.sumAtk));
    EXPECT_EQ(panel->texhMeshInfoPlayer[1]->text, fmt::format("{:.7g}", calc.sumHp));
    EXPECT_EQ(panel->texhMeshInfoPlayer[2]->text, fmt::format("{:.7g}", calc.sumArmor));
    EXPECT_EQ(panel->texhMeshInfoPlayer[3]->text, fmt::format("{:.7g}x{:.7g}", calc.radius, calc.distance));
}

// From a store with coins and a few heroes: hero tab, hero 2, skill, awakening, back; quest tab,
// a star; then a stage with hero 2 leading shows the new skin and the roster's stats.
TEST_F(HeroPanel, AnUpgradeShowsInTheNextStage) {
    // Level 12 is above the 10 that skill level 1 requires, and 5000 coins cover the skill at 480
    // and the first awakening at 1000, leaving 3520.
    Hero(2).level = 12;
    GameManager::totalCoin = 5000;
    OpenHeroes();
    ASSERT_TRUE(Click("OnclickHero(2)"));
    ASSERT_TRUE(Click("OnclickUpgradeSkillHero"));
    ASSERT_TRUE(Click("OnclickUpgradeTierHero"));
    EXPECT_EQ(Hero(2).lvlSkill, 2);
    EXPECT_EQ(Hero(2).quality, 1);
    EXPECT_EQ(GameManager::totalCoin, 5000 - 480 - 1000);
    // The texts are copied now because the panel is destroyed on the way back, and they are
    // compared with the fighter in the stage further down.
    const std::vector<std::string> stats = {Panel()->texhMeshInfoPlayer[0]->text, Panel()->texhMeshInfoPlayer[1]->text,
                                            Panel()->texhMeshInfoPlayer[2]->text};
    ASSERT_TRUE(Click("OnclickBack"));
    // The panel slides out before it is removed, so it needs these frames to be gone.
    harness->Step(30);
    EXPECT_EQ(Panel(), nullptr);

    ASSERT_TRUE(Click("OnclickQuest"));
    harness->Step(2);
    const int coins = GameManager::totalCoin;
    ASSERT_TRUE(Click("OnclickReceive"));  // mission 3 (a skill upgrade) or 7 (coins spent): star 0 reached
    EXPECT_GT(GameManager::totalCoin, coins);

    // Must be set before the scene loads, since the party is built from it. With the battle list
    // empty, the leader is expected in the first part of the line.
    GameManager::idHeroLeader = 2;
    GameManager::listHeroBattle.clear();
    ASSERT_TRUE(harness->LoadScene("GamePlay"));
    harness->Step(2);
    auto* swipe = platform::Engine::Current().FindObjectOfType<SwipeHeroes>();
    ASSERT_NE(swipe, nullptr);
    // The cast is unchecked, so the id is asserted next, before the hero's other values are relied
    // on.
    auto* hero = static_cast<HeroesController*>(swipe->listPart[0]->fighter.get());
    ASSERT_EQ(hero->id, 2);
    EXPECT_EQ(hero->quality, 1);
    EXPECT_EQ(fmt::format("{:.7g}", hero->damage), stats[0]);
    EXPECT_EQ(fmt::format("{:.7g}", hero->healthMax), stats[1]);
    EXPECT_EQ(fmt::format("{:.7g}", hero->armor), stats[2]);
    auto* skeleton = hero->gameObject().GetComponentInChildren<platform::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skin(), "set 1");
}

}  // namespace

namespace {

class AwakeningInfo : public HeroPanel {
protected:
    // The hero is selected first because the popup describes the panel's current hero. A failed
    // click is only recorded with EXPECT, since ASSERT can't be used in a function that returns a
    // value; callers check the result for null instead.
    InfoAwakeHero* OpenInfo(int id) {
        SystemHeroController* panel = OpenHeroes();
        panel->OnclickHero(id);
        EXPECT_TRUE(Click("OnclickInfoAwakeHero"));
        harness->Step(2);
        return platform::Engine::Current().FindObjectOfType<InfoAwakeHero>();
    }
};

TEST_F(AwakeningInfo, ReachedTiersAreWhiteAndTheOthersKeepTheirColour) {
    for (int quality : {0, 1, 3}) {
        SCOPED_TRACE(quality);
        Hero(2).quality = quality;
        InfoAwakeHero* info = OpenInfo(2);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->gameObject().transform().parent(), &Menu()->pointHigh->transform());
        EXPECT_EQ(info->skeletonHr->skeleton()->skin(), fmt::format("set {}", quality));
        const platform::Color configured = platform::Color::Hex(0xa8967e);
        for (int i = 0; i < 3; ++i) {
            const platform::Color c = info->textQuality[i]->color;
            const platform::Color want = i < quality ? platform::Color{1.f, 1.f, 1.f, 1.f} : configured;
            EXPECT_FLOAT_EQ(c.r, want.r) << i;
            EXPECT_FLOAT_EQ(c.g, want.g) << i;
            EXPECT_FLOAT_EQ(c.b, want.b) << i;
        }
        const HeroQualityAttribute& q = *DataController::GetQualityAttibuteHeroByID(2);
        EXPECT_EQ(info->textQuality[0]->text, info->Line(q.idquality1, q.percentquality1));
        // Closes the popup before the next round, so that the lookup there can't return this one.
        ASSERT_TRUE(Click("OnclickOk"));
        harness->Step();
        EXPECT_EQ(platform::Engine::Current().FindObjectOfType<InfoAwakeHero>(), nullptr);
    }
}

TEST_F(AwakeningInfo, PercentagesUpToIdFiveAndLabelsAloneForTheEffects) {
    InfoAwakeHero* info = OpenInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Line(0, 20), "+20% " + platform::Localization::Get("UIText/Attribute_Damage"));
    // Id 5 is the last one that shows its percentage; from 6 on the number passed in is ignored
    // and the label stands alone.
    EXPECT_EQ(info->Line(5, 15), "+15% " + platform::Localization::Get("UIText/Attribute_RadiusBullet"));
    for (int id = 6; id <= 9; ++id)
        EXPECT_EQ(info->Line(id, 30).find('%'), std::string::npos) << id;
    EXPECT_EQ(info->Line(8, 30), platform::Localization::Get("UIText/Attribute_FreezeOnHit"));
    // Every hero's third line as the table says.
    for (int hero = 0; hero < GameManager::kHeroKinds; ++hero) {
        const HeroQualityAttribute& q = *DataController::GetQualityAttibuteHeroByID(hero);
        info->SetInfo(hero);
        // Both sides are booleans: a line without a percent sign must go with an id above 5, and a
        // line with one with an id of 5 or less.
        EXPECT_EQ(info->textQuality[2]->text.find('%') == std::string::npos, q.idquality3 > 5) << hero;
    }
}

}  // namespace

// On a portrait phone the whole panel shows at once, the roster's second row included; only a
// lower window (landscape) has to scroll it.
TEST_F(HeroPanel, OnAPortraitPhoneTheWholePanelShowsWithoutScrolling) {
    // The shapes differ in height for the same width, and the last one also loses part of its
    // height to the safe area: 2340 - 2170 leaves 170 pixels out of use.
    struct Shape {
        const char* what;
        platform::ScreenFacts facts;
    };
    const Shape shapes[] = {
        {"540x960", {.width = 540, .height = 960}},
        {"1080x1920", {.width = 1080, .height = 1920}},
        {"540x1170", {.width = 540, .height = 1170}},
        {"1080x2340 notched",
         {.width = 1080, .height = 2340, .safeArea = platform::PixelRect{0.f, 60.f, 1080.f, 2170.f},
          .deviceType = platform::DeviceType::Phone}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        // The override comes before the menu is opened, so the layout is made for this shape, and
        // it is reset at the end of each round so that it doesn't leak into another test.
        platform::Screen::Override(shape.facts);
        OpenHeroes();
        harness->StepSeconds(1.f);
        auto* view = harness->engine().FindObject("View", false)->GetComponent<platform::RectTransform>();
        auto* content = harness->engine().FindObject("content", false)->GetComponent<platform::RectTransform>();
        // Content no taller than its view is what makes scrolling unnecessary. The slots are then
        // checked one by one, as content of the right size could still sit outside the view.
        EXPECT_LE(content->size().y, view->size().y);
        const platform::RectF seen = view->CanvasRect();
        for (int id = 0; id < GameManager::kHeroKinds; ++id) {
            const platform::RectF slot = Panel()->allHeroes[id]->CanvasRect();
            // Here y grows upwards: slot.y is the lower edge and slot.y + slot.h the upper one,
            // and both must lie within the view.
            EXPECT_GE(slot.y, seen.y) << "hero " << id << " is below the view";
            EXPECT_LE(slot.y + slot.h, seen.y + seen.h) << "hero " << id << " is above the view";
        }
        platform::Screen::ResetOverrides();
    }
}
