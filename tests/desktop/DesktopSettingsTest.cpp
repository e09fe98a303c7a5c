// The desktop's own settings in the player's store: they come back after a restart, a bad stored
// value costs only itself, and none of them touches a key of the stored progress.
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "desktop/Controls.h"
#include "desktop/DesktopSettings.h"
#include "platform/app/Harness.h"
#include "platform/app/WindowPrefs.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Accessibility.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gestures.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using platform::PlayerPrefs;

namespace {

// The settings, bindings, volumes and accessibility values live in process-wide state, so
// TearDown() puts them back one by one. A test that changes a further global has to restore it
// here or by itself, or the next test inherits it.
class DesktopSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        GameManager::ResetToDefaults();
        platform::Localization::LoadFrom(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "i18n");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        DesktopSettings::Current() = DesktopSettings{};
        Controls::Active().ResetToDefaults();
        platform::Accessibility::SetReducedMotion(false);
        platform::Accessibility::SetTextScale(1.f);
        platform::AudioDevice::SetEffectsVolume(1.f);
        platform::AudioDevice::SetMusicVolume(1.f);
        platform::Device::ResetOverrides();
        GameManager::ResetToDefaults();
        platform::Log::SetQuiet(false);
    }

    // The 24 keys of the stored progress, as the game writes them.
    static std::vector<std::string> ProgressKeys() {
        // The integers and arrays come from the game's own tables and only the three lists are
        // named by hand. A value added to those tables is therefore covered at once, and the check
        // for 24 keys fails until its number is updated.
        std::vector<std::string> keys;
        for (const auto& i : GameManager::StoredInts()) keys.emplace_back(i.key);
        for (const auto& a : GameManager::StoredIntArrays()) keys.emplace_back(a.key);
        for (const char* list : {"ListMissionSystem", "ListHeroInfo", "listHeroBattle"}) keys.emplace_back(list);
        return keys;
    }
    // The integer reading is handed to GetString() as its fallback, so a number with no text
    // stored under its key still shows up, 1234 as "1234". A missing key gets a mark of its own,
    // so a key that appears or vanishes also makes two snapshots differ.
    static std::map<std::string, std::string> Snapshot(const std::vector<std::string>& keys) {
        std::map<std::string, std::string> values;
        for (const auto& k : keys)
            values[k] = PlayerPrefs::HasKey(k) ? PlayerPrefs::GetString(k, std::to_string(PlayerPrefs::GetInt(k))) : "(missing)";
        return values;
    }
};

// Gives each setting an explicit value for the restart and the apply tests. The music volume of 0
// matters: it is a valid choice and must not be mistaken for a missing value.
DesktopSettings Changed() {
    DesktopSettings s;
    s.swipeThreshold = 72;
    s.turnBuffer = true;
    s.reducedMotion = true;
    s.largeText = true;
    s.recordRuns = true;
    s.volumeEffects = 35;
    s.volumeMusic = 0;
    s.language = "Vietnamese";
    return s;
}

}  // namespace

TEST_F(DesktopSettingsStore, SettingsAndBindingsComeBackAfterARestartAndLeaveTheProgressKeysAlone) {
    TempFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.sqlite"));
    GameManager::totalCoin = 1234;
    ASSERT_TRUE(SaveGameController::SaveGame());
    const auto progressKeys = ProgressKeys();
    ASSERT_EQ(progressKeys.size(), 24u);
    // Taken after the game has saved and before any setting is written, so a difference later can
    // only come from the desktop's own writes.
    const auto before = Snapshot(progressKeys);

    DesktopSettings::Current() = Changed();
    DesktopSettings::Current().Save();
    // Slot 1 is the second key of the action, the same one read back as keys[1] after the restart.
    ASSERT_TRUE(Controls::Active().SetKey(Controls::kSkill, 1, platform::KeyCode::F));
    Controls::Active().Save(Controls::kStoreKey);
    platform::WindowPrefs::Store({.x = 10, .y = 20, .width = 700, .height = 900, .fullscreen = true});
    platform::WindowPrefs::StorePacing({.vsync = false, .fpsCap = 30});
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Snapshot(progressKeys), before) << "the stored progress is untouched";
    PlayerPrefs::Close();

    // The next start: fresh in memory, then read from the store.
    DesktopSettings::Current() = DesktopSettings{};
    // The bindings need the same reset: with F still in memory from SetKey(), the check below
    // would pass even if Load() had read nothing.
    Controls::Active().ResetToDefaults();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.sqlite"));
    DesktopSettings::Current().Load();
    Controls::Active().Load(Controls::kStoreKey);
    EXPECT_EQ(DesktopSettings::Current(), Changed());
    EXPECT_EQ(Controls::Active().Find(Controls::kSkill)->keys[1], platform::KeyCode::F);
    auto window = platform::WindowPrefs::Stored();
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(*window, (platform::WindowPlacement{.x = 10, .y = 20, .width = 700, .height = 900, .fullscreen = true}));
    EXPECT_EQ(platform::WindowPrefs::StoredPacing(), (platform::FramePacing{.vsync = false, .fpsCap = 30}));
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 1234);
    // The progress keys are std::string, so this compares the text of the names and not their
    // addresses.
    for (const char* ours : {DesktopSettings::kKeySwipeThreshold, DesktopSettings::kKeyLanguage, Controls::kStoreKey})
        for (const auto& progress : progressKeys) EXPECT_NE(progress, ours);
}

TEST_F(DesktopSettingsStore, AStoredValueOutOfRangeFallsBackToItsDefaultAlone) {
    PlayerPrefs::UseMemory();
    struct Case {
        const char* key;
        int value;
    };
    // The two switches are stored as integers, and 7 and 2 are neither 0 nor 1. With recordRuns
    // stored as 2, the loaded value must be the default false and not true.
    const Case bad[] = {{DesktopSettings::kKeySwipeThreshold, 3}, {DesktopSettings::kKeyVolumeEffects, 140},
                        {DesktopSettings::kKeyVolumeMusic, -5}, {DesktopSettings::kKeyTurnBuffer, 7},
                        {DesktopSettings::kKeyRecordRuns, 2}};
    EXPECT_FALSE(DesktopSettings{}.recordRuns) << "the player's stages are recorded only once they ask for it";
    for (const Case& c : bad) {
        SCOPED_TRACE(c.key);
        // Without this the bad value of the previous case would still be stored, and a failure
        // could not be tied to one key.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(DesktopSettings::kKeyReducedMotion, 1);  // a good neighbour
        PlayerPrefs::SetInt(c.key, c.value);
        DesktopSettings s;
        s.Load();
        DesktopSettings expected;
        // A Load() that gave up everything because of one bad value would leave this false and
        // fail the comparison.
        expected.reducedMotion = true;
        EXPECT_EQ(s, expected);
    }
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(DesktopSettings::kKeyLanguage, "Klingon");
    DesktopSettings s;
    s.Load();
    EXPECT_EQ(s.language, "") << "an unknown language gives the device's";
    PlayerPrefs::SetString(Controls::kStoreKey, "not json");
    // Text that is not JSON must leave the default bindings in force. The next line compares the
    // bindings themselves, not the pointers to them.
    Controls::Active().Load(Controls::kStoreKey);
    EXPECT_EQ(*Controls::Active().Find(Controls::kUp), *Controls::Active().Defaults(Controls::kUp));
}

TEST_F(DesktopSettingsStore, ApplyingHandsTheSettingsToTheEngineAtOnce) {
    platform::Harness harness;
    Changed().Apply();
    EXPECT_EQ(platform::Gestures::SwipeThreshold(), 72.f);
    EXPECT_TRUE(platform::Accessibility::ReducedMotion());
    EXPECT_EQ(platform::Accessibility::TextScale(), platform::Accessibility::kLargeText);
    // The setting is a percentage and the device takes a fraction, so 35 becomes 0.35. That has no
    // exact float form, hence the tolerant comparison; the music's 0 is exact.
    EXPECT_FLOAT_EQ(platform::AudioDevice::EffectsVolume(), 0.35f);
    EXPECT_EQ(platform::AudioDevice::MusicVolume(), 0.f);
    EXPECT_EQ(platform::Localization::CurrentLanguage(), "Vietnamese") << "the language changes at once";
    // Applying defaults has to switch things off again: an Apply() that only passed on enabled
    // options would leave reduced motion on.
    DesktopSettings{}.Apply();
    EXPECT_EQ(platform::Gestures::SwipeThreshold(), platform::Gestures::kSwipeThreshold);
    EXPECT_FALSE(platform::Accessibility::ReducedMotion());
    // TearDown() does not put the language back, and the default settings leave the choice to the
    // device, so a fixed language is set for the tests that follow.
    platform::Localization::SetLanguage("English");
}

TEST(WindowPrefs, ARememberedPlaceOnNoDisplayIsNotUsed) {
    // The second display stands to the right of the first: it covers x from 1920 to 3199 and y
    // from 0 to 1023.
    const std::vector<platform::DisplayRect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        platform::WindowPlacement p;
        bool visible;
    };
    // The window across both displays spans x from 1700 to 2239, 220 pixels on the first and 320
    // on the second, and is accepted. At x = -520 only 20 of its 540 columns remain on screen, and
    // at y = 1010 only 14 rows, so both are refused. At y = -200 a large part still overlaps the
    // display, but the top edge is out of reach, and that alone is enough to refuse it.
    const Case cases[] = {
        {"on the first display", {100, 50, 540, 960}, true},
        {"on the second display", {2000, 10, 540, 960}, true},
        {"across both", {1700, 10, 540, 960}, true},
        {"right of every display", {3300, 10, 540, 960}, false},
        {"title bar above the top", {100, -200, 540, 960}, false},
        {"only a sliver on screen", {-520, 100, 540, 960}, false},
        {"below the second display's bottom", {2000, 1010, 540, 960}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::WindowPrefs::Visible(c.p, displays), c.visible) << c.name;
    EXPECT_FALSE(platform::WindowPrefs::Visible({0, 0, 540, 960}, {})) << "no display known";
}
