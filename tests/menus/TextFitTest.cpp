// Every text of every menu panel fits its box in both languages (see support/TextFit.h), also on
// each page of the settings panel, the desktop's pages included.
#include "MenuFixture.h"
#include "support/TextFit.h"

#include "menus/SettingController.h"
#include "menus/SystemHeroController.h"
#include "platform/i18n/Localization.h"
#include "platform/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>

using namespace menu_test;

namespace {

class TextFitTest : public MenuTest {};

}  // namespace

TEST_F(TextFitTest, EveryMenuPanelsTextsFitTheirBoxesInBothLanguages) {
    // Without the font there are no widths to measure, so the test reports itself as skipped
    // instead of passing on nothing.
    if (!platform::TextRenderer::Shared().available()) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Panel {
        const char* name;
        std::function<void(MainController&)> open;
        // False by default, so the entries that need a run in progress can leave it out.
        bool runEnded = false;  // the pre-battle window then opens on the leader pick
    };
    const Panel panels[] = {
        {"heroes", [](MainController& m) { m.OnclickHero(); }},
        {"quests", [](MainController& m) { m.OnclickQuest(); }},
        {"shop page 0", [](MainController& m) { m.ShowShop(0); }},
        {"shop page 1", [](MainController& m) { m.ShowShop(1); }},
        {"shop page 2", [](MainController& m) { m.ShowShop(2); }},
        {"shop page 3", [](MainController& m) { m.ShowShop(3); }},
        {"pre-battle window", [](MainController& m) { m.OnclickFight(); }},
        {"leader pick", [](MainController& m) { m.OnclickFight(); }, true},
        {"awakening information",
         [](MainController& m) {
             m.OnclickHero();
             platform::Engine::Current().FindObjectOfType<SystemHeroController>()->OnclickInfoAwakeHero();
         }},
        {"daily rewards", [](MainController& m) { m.OnclickDailyReward(); }},
        {"settings", [](MainController& m) { m.OnclickSetting(); }},
    };
    // Every page of the settings panel, whoever registered it (the sound page, the desktop's
    // controls and access pages …).
    auto setting = [] { return platform::Engine::Current().FindObjectOfType<SettingController>(); };
    // Opened once just to count the pages, which are registered elsewhere. The minimum of three
    // makes a missing registration fail here instead of quietly shortening the loop.
    OpenMenu();
    Menu()->OnclickSetting();
    ASSERT_NE(setting(), nullptr);
    const int pages = static_cast<int>(setting()->pages.size());
    ASSERT_GE(pages, 3);
    std::vector<Panel> all(std::begin(panels), std::end(panels));
    // Starts at 1 because the "settings" entry already covers page 0, the one the panel opens on.
    // The page number is captured by value, since the function runs long after this loop; the
    // empty name marks these entries for the trace.
    for (int page = 1; page < pages; ++page)
        all.push_back({"", [page, setting](MainController& m) {
                           m.OnclickSetting();
                           setting()->ShowPage(page);
                       }});
    // All heroes unlocked and the largest chain allowed, so the panels are measured with their
    // longest content.
    GameManager::unlockHero.fill(1);
    GameManager::maxHeroBattle = GameManager::kHeroKinds;
    for (const char* language : {"English", "Vietnamese"}) {
        platform::Localization::SetLanguage(language);
        for (size_t i = 0; i < all.size(); ++i) {
            const Panel& panel = all[i];
            // The named panels are 11, so index 11 is traced as settings page 1, index 12 as page
            // 2.
            SCOPED_TRACE(fmt::format("{}, {}", language, *panel.name ? panel.name : fmt::format("settings page {}", i - std::size(panels) + 1)));
            // Set on both branches, because the list left by the previous panel would otherwise
            // decide how the window opens.
            if (panel.runEnded) GameManager::listHeroBattle.clear();
            else GameManager::listHeroBattle = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            OpenMenu();
            panel.open(*Menu());
            // Gives the panel a second to come to rest before its texts are measured.
            harness->StepSeconds(1.f);
            const std::string faults = text_fit::Overflowing();
            // An expectation and not an assertion, so one overflowing text does not keep the
            // remaining panels from being checked.
            EXPECT_TRUE(faults.empty()) << faults;
        }
    }
}
