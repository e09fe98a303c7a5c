// The stage's screens in both languages: every text of the win screen (with a new hero), the lose
// screen with its replay offer, the pause screen, the six tutorial panels and the stage's HUD with
// its Ready panel fits its box (see support/TextFit.h).
#include "ScreensFixture.h"
#include "support/TextFit.h"

#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "gameplay/screens/TutorialController.h"
#include "platform/i18n/Localization.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

using namespace screens_test;

namespace {
class ScreensTextFitTest : public ScreensTest {};
}  // namespace

TEST_F(ScreensTextFitTest, TheResultPauseAndTutorialScreensTextsFitTheirBoxesInBothLanguages) {
    if (!platform::TextRenderer::Shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    for (const char* language : {"English", "Vietnamese"}) {
        SCOPED_TRACE(language);
        platform::Localization::SetLanguage(language);
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
        GameManager::stage = 0;  // the first win unlocks a hero
        GameManager::unlockHero.fill(0);
        GameManager::unlockHero[0] = 1;
        GameManager::listHeroBattle = {1, 2};
        GameManager::totalGem = 5;
        Create<SystemWin>(SystemWin::kTemplate);
        Create<SystemLose>(SystemLose::kTemplate)->InitParam(12, Layer(), {1, 2});
        Create<SystemPause>(SystemPause::kTemplate);
        harness->StepSeconds(1.f);
        std::string faults = text_fit::Overflowing();
        EXPECT_TRUE(faults.empty()) << "result and pause screens:\n" << faults;

        GameManager::tutorial = GameManager::kTutorialNotPlayed;
        ASSERT_TRUE(harness->LoadScene("Tutorial"));
        harness->Step();
        auto* tutorial = platform::Engine::Current().FindObjectOfType<TutorialController>();
        ASSERT_NE(tutorial, nullptr);
        for (auto* panel : {&tutorial->tutorialShow, &tutorial->tutorialWall, &tutorial->tutorialRight,
                            &tutorial->tutorialUp, &tutorial->tutorialAttackEnemies, &tutorial->tutorialFinish})
            if (*panel) (*panel)->SetActive(true);
        harness->Step();
        faults = text_fit::Overflowing();
        EXPECT_TRUE(faults.empty()) << "tutorial panels:\n" << faults;
        GameManager::tutorial = GameManager::kTutorialDone;

        // The stage's HUD with a full chain, a long run and its Ready panel.
        GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        GameManager::maxHeroBattle = GameManager::kHeroKinds;
        GameManager::stage = 23;
        GameManager::coinStage = 9999;
        ASSERT_TRUE(harness->LoadScene("GamePlay"));
        harness->Step(2);
        faults = text_fit::Overflowing();
        EXPECT_TRUE(faults.empty()) << "stage HUD:\n" << faults;
    }
}
