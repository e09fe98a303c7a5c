// The settings panel: the two switches (the click heard only when sound goes off, the music muted
// within the frame), their defaults and their looks, the way out, and a page that another part of
// the game registers beside the sound page.
#include "MenuFixture.h"

#include "menus/SettingController.h"
#include "menus/SettingPages.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "services/AudioController.h"

using namespace menu_test;
using platform::AudioDevice;

namespace {

// A page as another part of the game adds it, with a row of its own.
int extraPresses = 0;
const bool extraPage = SettingPages::Register({
    .order = 50,
    .titleTerm = "UIText/Settings",
    .icon = "",
    .build = [](SettingRows& rows) { rows.Button("OnclickExtra", "UIText/Settings", "", "UIText/Ok", [] { ++extraPresses; }); },
});

class Settings : public MenuTest {
protected:
    SettingController* OpenSettings() {
        OpenMenu();
        Menu()->OnclickSetting();
        harness->Step(2);
        return Panel();
    }
    static SettingController* Panel() { return platform::Engine::Current().FindObjectOfType<SettingController>(); }
    static int Clicks() {
        const auto& played = AudioDevice::PlayedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), std::string("button")));
    }
    static bool MusicMuted() {
        AudioController* audio = AudioController::Instance();
        return AudioDevice::Volume(audio->BGmusic->voice()) == 0.f;
    }
};

TEST_F(Settings, AFreshGameHasSoundAndMusicOnAndTheSwitchesShowIt) {
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_EQ(GameManager::key_music, 1);
    SettingController* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->imageBtnSound->sprite, panel->spriteOnOff[0]);
    EXPECT_EQ(panel->imageBtnMusic->sprite, panel->spriteOnOff[0]);
    EXPECT_EQ(Menu()->selectedTab(), MainController::kTabSetting);
}

TEST_F(Settings, TheSoundSwitchClicksOnlyWhenItTurnsSoundOff) {
    struct Case {
        int before;
        int after;
        int clicks;
        int sprite;  // index into spriteOnOff
    };
    for (const Case& c : {Case{1, 0, 1, 1}, Case{0, 1, 0, 0}}) {
        GameManager::key_sound = c.before;
        SettingController* panel = OpenSettings();
        AudioDevice::ClearPlayedClips();
        ASSERT_TRUE(Click("OnclickBtnSound"));
        EXPECT_EQ(GameManager::key_sound, c.after);
        EXPECT_EQ(Clicks(), c.clicks) << "sound " << c.before << " → " << c.after;
        EXPECT_EQ(panel->imageBtnSound->sprite, panel->spriteOnOff[c.sprite]);
        // Saved with the rest of the progress.
        ASSERT_TRUE(SaveGameController::SaveGame());
        EXPECT_EQ(platform::PlayerPrefs::GetInt("key_sound"), c.after);
    }
}

TEST_F(Settings, TheMusicSwitchMutesAndUnmutesTheMenuMusicWithinTheFrame) {
    SettingController* panel = OpenSettings();
    ASSERT_FALSE(MusicMuted());
    ASSERT_TRUE(Click("OnclickBtnMusic"));
    harness->Step();
    EXPECT_EQ(GameManager::key_music, 0);
    EXPECT_TRUE(MusicMuted());
    EXPECT_EQ(panel->imageBtnMusic->sprite, panel->spriteOnOff[1]);
    ASSERT_TRUE(Click("OnclickBtnMusic"));
    harness->Step();
    EXPECT_EQ(GameManager::key_music, 1);
    EXPECT_FALSE(MusicMuted());
}

TEST_F(Settings, ClosingSlidesThePanelOutAndLeavesTheTabBarAsAtStart) {
    OpenSettings();
    Menu()->ShowHideBtnAdd(false);
    ASSERT_TRUE(Click("OnclickClose"));
    EXPECT_EQ(Menu()->selectedTab(), MainController::kTabNone);
    for (const auto& add : Menu()->btnAdd) EXPECT_TRUE(add->activeSelf());
    ASSERT_NE(Panel(), nullptr) << "still sliding out";
    harness->StepSeconds(SettingController::kSlideOut + 0.05f);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(Settings, ARegisteredPageGetsItsButtonAndItsRowsWhichWorkWhileItIsShown) {
    SettingController* panel = OpenSettings();
    // The sound page first, this test's page (the highest order) last, other modules' between.
    ASSERT_GE(panel->pages.size(), 2u) << "the sound page and the page of this test";
    const size_t extra = panel->pages.size() - 1;
    EXPECT_TRUE(panel->pages[0]->activeSelf());
    EXPECT_FALSE(panel->pages[extra]->activeSelf());
    EXPECT_FALSE(Click("OnclickExtra")) << "a hidden page takes no press";
    ASSERT_TRUE(Click("OnclickPage(" + std::to_string(extra) + ")"));
    EXPECT_EQ(panel->shownPage(), static_cast<int>(extra));
    EXPECT_FALSE(panel->pages[0]->activeSelf());
    EXPECT_TRUE(panel->pageOn[extra]->activeSelf());
    EXPECT_FALSE(panel->pageOff[extra]->activeSelf());
    extraPresses = 0;
    ASSERT_TRUE(Click("OnclickExtra"));
    EXPECT_EQ(extraPresses, 1);
}

}  // namespace
