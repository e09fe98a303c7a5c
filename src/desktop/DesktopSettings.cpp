/*
 * Carries the desktop settings between the store, the fields and the engine. Load checks what it
 * reads, while Save writes the fields as they stand and Apply pushes them into the engine. None of
 * the three calls another, so code that changes a field needs Apply for the effect and Save for
 * the store.
 */
#include "desktop/DesktopSettings.h"

#include "platform/audio/AudioDevice.h"
#include "platform/device/Accessibility.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Gestures.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"

#include <algorithm>

using platform::PlayerPrefs;

namespace {

// Both bounds are allowed: a swipe threshold of 150 is kept, while 151 gives the default and not
// the nearest bound.
int ReadInt(const char* key, int def, int lo, int hi) {
    if (!PlayerPrefs::HasKey(key)) return def;
    int v = PlayerPrefs::GetInt(key, def);
    if (v < lo || v > hi) {
        platform::Log::Warning("stored setting {} = {} is outside {} … {}; the default {} is used", key, v, lo, hi, def);
        return def;
    }
    return v;
}

bool KnownLanguage(const std::string& name) {
    auto languages = platform::Localization::Languages();
    return std::find(languages.begin(), languages.end(), name) != languages.end();
}

}  // namespace

DesktopSettings& DesktopSettings::Current() {
    static DesktopSettings settings;
    return settings;
}

void DesktopSettings::Load() {
    // The defaults come from a fresh object because this one may already hold changed values.
    DesktopSettings d;
    swipeThreshold = ReadInt(kKeySwipeThreshold, d.swipeThreshold, kMinSwipeThreshold, kMaxSwipeThreshold);
    // The flags take their default from the literal 0 and not from d, so a new default in the
    // struct has to be repeated here. A stored 2 is out of range and reads as off.
    turnBuffer = ReadInt(kKeyTurnBuffer, 0, 0, 1) == 1;
    reducedMotion = ReadInt(kKeyReducedMotion, 0, 0, 1) == 1;
    largeText = ReadInt(kKeyLargeText, 0, 0, 1) == 1;
    recordRuns = ReadInt(kKeyRecordRuns, 0, 0, 1) == 1;
    volumeEffects = ReadInt(kKeyVolumeEffects, d.volumeEffects, 0, 100);
    volumeMusic = ReadInt(kKeyVolumeMusic, d.volumeMusic, 0, 100);
    language = PlayerPrefs::GetString(kKeyLanguage, "");
    if (!language.empty() && !KnownLanguage(language)) {
        platform::Log::Warning("stored language '{}' is not one the game has; the device's language is used", language);
        language.clear();
    }
}

void DesktopSettings::Save() const {
    PlayerPrefs::SetInt(kKeySwipeThreshold, swipeThreshold);
    PlayerPrefs::SetInt(kKeyTurnBuffer, turnBuffer ? 1 : 0);
    PlayerPrefs::SetInt(kKeyReducedMotion, reducedMotion ? 1 : 0);
    PlayerPrefs::SetInt(kKeyLargeText, largeText ? 1 : 0);
    PlayerPrefs::SetInt(kKeyRecordRuns, recordRuns ? 1 : 0);
    PlayerPrefs::SetInt(kKeyVolumeEffects, volumeEffects);
    PlayerPrefs::SetInt(kKeyVolumeMusic, volumeMusic);
    PlayerPrefs::SetString(kKeyLanguage, language);
}

void DesktopSettings::Apply() const {
    platform::Gestures::SetSwipeThreshold(static_cast<float>(swipeThreshold));
    platform::Accessibility::SetReducedMotion(reducedMotion);
    platform::Accessibility::SetTextScale(largeText ? platform::Accessibility::kLargeText : 1.f);
    // The float divisor matters: 70 gives 0.7, where an integer division would give 0 for every
    // level below 100.
    platform::AudioDevice::SetEffectsVolume(volumeEffects / 100.f);
    platform::AudioDevice::SetMusicVolume(volumeMusic / 100.f);
    // Apply runs after every change on the panel, so the language is only set when it differs from
    // the current one.
    if (!language.empty() && language != platform::Localization::CurrentLanguage()) {
        platform::Device::OverrideLanguage(language);
        platform::Localization::SetLanguage(language);
    }
}
