// The desktop's rows on the settings panel as a player uses them: rebinding a key by pressing the slot and then
// the key, cancelling and clearing, the reset, the toggles and levels taking effect at once and
// being stored, and a volume of 0 agreeing with the sound switch.
#include "services/GameStart.h"

#include "desktop/Controls.h"
#include "desktop/DesktopControls.h"
#include "desktop/DesktopSettings.h"
#include "desktop/DesktopSettingsPanel.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/device/Accessibility.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Input;
using platform::KeyCode;
using platform::PadButton;

namespace {

class SettingsPanel : public game_start::GameStartTest {
protected:
    // Puts the settings panel on a canvas of its own over the title, so no test has to walk the
    // menu to reach it. Each test starts with the controls page open and switches page itself when
    // it needs another.
    void SetUp() override {
        GameStartTest::SetUp();
        OpenTitle();
        ASSERT_NE(DesktopControls::Instance(), nullptr);
        platform::Canvas* canvas = platform::ui::MakeCanvas("Canvas");
        platform::GameObject* root = platform::Resources::Instantiate("UIMain/setting", &canvas->transform());
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<DesktopSettingsPanel>();
        ASSERT_NE(panel, nullptr);
        harness->Step(2);
        ASSERT_TRUE(Click("OnclickPage(1)"));  // the controls page
    }
    // Settings, bindings and accessibility values are static and survive the harness, so each is
    // put back to its default before the base fixture tears down.
    void TearDown() override {
        DesktopSettings::Current() = DesktopSettings{};
        Controls::Active().ResetToDefaults();
        platform::Accessibility::SetReducedMotion(false);
        platform::Accessibility::SetTextScale(1.f);
        GameStartTest::TearDown();
    }
    // A key press is only queued, so it has no effect until the frames stepped after it.
    void Press(KeyCode k) {
        Input::QueueKeyPress(k);
        harness->Step(2);
    }
    // A missing object or label gives "(no label)", so a wrong button name shows up as a failed
    // comparison and not as a null dereference.
    static std::string Shown(const std::string& button) {
        auto* o = platform::GameObject::Find(button);
        auto* label = o ? o->GetComponentInChildren<platform::Text>() : nullptr;
        return label ? label->Shown() : "(no label)";
    }
    DesktopSettingsPanel* panel = nullptr;
};

}  // namespace

TEST_F(SettingsPanel, ASlotTakesTheNextKeyEscapeCancelsBackspaceClearsAndResetRestores) {
    // A reference into the active controls, not a copy: the checks below read the binding as each
    // key press leaves it.
    const auto& up = *Controls::Active().Find(Controls::kUp);
    // The second argument is the slot: 0 and 1 are the action's keys[0] and keys[1], while 2 is
    // its first pad button, buttons[0].
    ASSERT_TRUE(Click("OnclickBind(Up,1)"));
    EXPECT_TRUE(panel->listening());
    EXPECT_TRUE(DesktopControls::Instance()->listeningForBinding) << "the menu keys stand aside meanwhile";
    Press(KeyCode::I);
    EXPECT_FALSE(panel->listening());
    EXPECT_EQ(up.keys[1], KeyCode::I);
    EXPECT_EQ(Shown("OnclickBind(Up,1)"), "I");
    EXPECT_NE(platform::PlayerPrefs::GetString(Controls::kStoreKey).find("\"I\""), std::string::npos) << "stored";

    ASSERT_TRUE(Click("OnclickBind(Up,0)"));
    // While a slot listens, Escape is taken as cancel and is not bound, so the slot keeps the
    // UpArrow it had.
    Press(KeyCode::Escape);
    EXPECT_EQ(up.keys[0], KeyCode::UpArrow) << "Escape cancels";
    ASSERT_TRUE(Click("OnclickBind(Up,0)"));
    Press(KeyCode::Backspace);
    EXPECT_EQ(up.keys[0], KeyCode::None) << "Backspace clears";
    EXPECT_EQ(Shown("OnclickBind(Up,0)"), "—");

    ASSERT_TRUE(Click("OnclickBind(Skill,2)"));
    // K neither binds nor ends the listening; the same slot then takes the pad's Y without a
    // second click.
    Press(KeyCode::K);  // a pad slot waits for a pad button
    EXPECT_TRUE(panel->listening());
    platform::Gamepad::QueueButtonPress(PadButton::Y);
    harness->Step(2);
    EXPECT_EQ(Controls::Active().Find(Controls::kSkill)->buttons[0], PadButton::Y);

    ASSERT_TRUE(Click("OnclickResetControls"));
    // Compares whole bindings for each action, which covers the changed Up and Skill and also
    // shows that the reset leaves no other action off its defaults.
    for (const auto& action : Controls::Active().Actions())
        EXPECT_EQ(*Controls::Active().Find(action), *Controls::Active().Defaults(action)) << action;
}

TEST_F(SettingsPanel, TogglesAndLevelsTakeEffectAtOnceAndAreStored) {
    struct Case {
        int page;
        const char* button;
        // Reads the live setting that the rest of the program uses, not the panel's own display,
        // so a switch that only redraws itself would fail.
        std::function<bool()> effect;
        const char* key;
        int stored;
    };
    // Each case is a single click from the defaults: a toggle goes from off to a stored 1, and one
    // step of the swipe threshold lands on 45.
    const Case cases[] = {
        {2, "OnclickToggle(ReducedMotion)", [] { return platform::Accessibility::ReducedMotion(); },
         DesktopSettings::kKeyReducedMotion, 1},
        {2, "OnclickToggle(LargeText)", [] { return platform::Accessibility::TextScale() > 1.f; }, DesktopSettings::kKeyLargeText, 1},
        {1, "OnclickToggle(TurnBuffer)", [] { return DesktopSettings::Current().turnBuffer; }, DesktopSettings::kKeyTurnBuffer, 1},
        {1, "OnclickSwipeNext", [] { return platform::Gestures::SwipeThreshold() == 45.f; },
         DesktopSettings::kKeySwipeThreshold, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases sit on different pages, so the page is opened before its button is clicked.
        ASSERT_TRUE(Click("OnclickPage(" + std::to_string(c.page) + ")"));
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(c.effect());
        // The fallback of -1 tells a key that was never written from one stored as 0.
        EXPECT_EQ(platform::PlayerPrefs::GetInt(c.key, -1), c.stored);
    }
    // The last case left page 1 open, so the page with the reduced-motion switch has to come back
    // before its image is looked up.
    ASSERT_TRUE(Click("OnclickPage(2)"));
    auto* image = platform::GameObject::Find("OnclickToggle(ReducedMotion)")->GetComponent<platform::Image>();
    EXPECT_EQ(image->sprite, "UIMain/SwitchOn") << "the switch shows it";
}

TEST_F(SettingsPanel, AVolumeOfZeroTurnsItsSwitchOffAndRaisingItTurnsItOn) {
    ASSERT_EQ(GameManager::key_sound, 1);
    ASSERT_TRUE(Click("OnclickPage(0)"));  // the levels sit under the sound page's switches
    // One step is a tenth, as the 0.1 after a single Next shows, so ten steps down reach 0 even
    // from full volume.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click("OnclickVolumeEffectsPrevious"));
    EXPECT_EQ(DesktopSettings::Current().volumeEffects, 0);
    EXPECT_EQ(GameManager::key_sound, 0);
    EXPECT_EQ(platform::AudioDevice::EffectsVolume(), 0.f);
    ASSERT_TRUE(Click("OnclickVolumeEffectsNext"));
    // The switch was turned off by the volume reaching 0, and the first step above 0 turns it on
    // again with no click on the switch itself.
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_FLOAT_EQ(platform::AudioDevice::EffectsVolume(), 0.1f);
    EXPECT_EQ(GameManager::key_music, 1) << "the other switch is untouched";
}

TEST_F(SettingsPanel, TheLanguageChangesAtOnceAndTheChoiceIsKept) {
    ASSERT_EQ(platform::Localization::CurrentLanguage(), "English");
    ASSERT_TRUE(Click("OnclickPage(2)"));
    // Taken before the change, so the test needs only a different text afterwards and does not
    // depend on the wording of either language.
    const std::string before = Shown("OnclickToggle(ReducedMotion)Row");
    ASSERT_TRUE(Click("OnclickLanguageNext"));
    harness->Step();
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_NE(Shown("OnclickToggle(ReducedMotion)Row"), before) << "the open page reads in the new language";
    EXPECT_EQ(platform::PlayerPrefs::GetString(DesktopSettings::kKeyLanguage), "Vietnamese");
    EXPECT_EQ(platform::Device::SystemLanguage(), "Vietnamese") << "a later start-up picks it too";
    // This fixture's TearDown does not restore the language, so the test does. The checks after
    // the language click are EXPECTs, which do not return early, so this line still runs when one
    // of them fails.
    platform::Localization::SetLanguage("English");
}

TEST_F(SettingsPanel, BackClosesThePanelAndSavesTheStore) {
    ASSERT_TRUE(Click("OnclickPage(2)"));
    ASSERT_TRUE(Click("OnclickToggle(ReducedMotion)"));
    // No slot is listening here, so Escape acts as Back; during a rebind the same key would only
    // cancel the slot.
    Press(KeyCode::Escape);  // the menu's Back: the panel's way back
    // Gives the slide-out time to finish, because the close button can still be found until the
    // panel is gone.
    harness->StepSeconds(0.6f);
    EXPECT_EQ(platform::GameObject::Find("OnclickClose"), nullptr) << "the panel slid out and went";
    EXPECT_FALSE(DesktopControls::Instance()->listeningForBinding);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(DesktopSettings::kKeyReducedMotion, -1), 1);
}
