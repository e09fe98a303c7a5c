// A returning player's tour, by button names only: title → menu (hero panel) → fight tab → leader
// pick → a boost and a hero bought → battle → the stage runs with that leader, that hero and that
// boost → lost → back in the menu.
#include "MenuFixture.h"

#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "gameplay/common/MovePart.h"

using namespace menu_test;

namespace {

class MenuScenario : public game_start::GameStartTest {};

}  // namespace

TEST_F(MenuScenario, TitleMenuPickBuyBattleAndBack) {
    game_start::StoreProgress([] {
        GameManager::tutorial = GameManager::kTutorialDone;
        GameManager::totalGem = 5;
        for (int id : {0, 1, 2, 3, 4}) GameManager::unlockHero[id] = 1;
        GameManager::maxHeroBattle = 5;
        GameManager::listHeroBattle.clear();
    });
    OpenTitle();
    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->Step(3);
    ASSERT_NE(platform::GameObject::Find("systemHero"), nullptr) << "the menu opens on the hero panel";

    ASSERT_TRUE(Click("OnclickFight"));
    harness->Step(3);
    ASSERT_TRUE(Click("OnclickHero(3)"));
    ASSERT_TRUE(Click("OnclickContinue"));
    harness->Step();
    ASSERT_TRUE(Click("OnclickBuyBuff(2)"));
    ASSERT_TRUE(Click("OnclickBuyAddHero"));
    ASSERT_EQ(GameManager::listHeroBattle.size(), 1u);
    const int bought = GameManager::listHeroBattle[0];
    EXPECT_EQ(GameManager::totalGem, 3);
    ASSERT_TRUE(Click("OnclickBattle"));
    ASSERT_TRUE(StepUntilScene("GamePlay"));
    harness->Step(2);

    auto* swipe = platform::Engine::Current().FindObjectOfType<SwipeHeroes>();
    ASSERT_NE(swipe, nullptr);
    ASSERT_EQ(swipe->Count(), 2);
    auto heroId = [&](int i) { return static_cast<HeroesController*>(swipe->listPart[i]->fighter.get())->id; };
    EXPECT_EQ(heroId(0), 3) << "the chosen leader";
    EXPECT_EQ(heroId(1), bought) << "the bought hero";
    EXPECT_FLOAT_EQ(GameManager::speed, UIGamePlay::kBoostedSpeed) << "the speed boost";

    // The chain runs straight into a wall; the way back leads to the menu.
    ASSERT_TRUE(harness->StepUntil([] { return platform::GameObject::Find("OnclickBack") != nullptr; }, 60 * 30));
    ASSERT_TRUE(Click("OnclickBack"));
    ASSERT_TRUE(StepUntilScene("Main"));
    harness->Step(3);
    EXPECT_NE(platform::GameObject::Find("systemHero"), nullptr);
}
