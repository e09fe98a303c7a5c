#pragma once
// The desktop build's own settings: what a player of a desktop game expects beyond the two
// switches of the settings panel. Stored in the same store as the progress, under keys of our own
// ("desktop.…"), never under one of the progress keys; a missing or out-of-range value falls back
// to its default, so a store from before these settings (or a damaged value) costs nothing.
//
// Apply hands them to the engine: the swipe threshold to Gestures, the comfort choices to
// Accessibility, the volumes to AudioDevice, the language to Localization (at once) and to the
// device facts (so a later start-up picks it too). The window's size, place and fullscreen are
// remembered by the engine itself (platform::WindowPrefs); the frame cap and vsync are read by it
// when the window opens.
#include <string>

struct DesktopSettings {
    static constexpr int kDefaultSwipeThreshold = 40;  // reference pixels
    static constexpr int kMinSwipeThreshold = 15;
    static constexpr int kMaxSwipeThreshold = 150;

    int swipeThreshold = kDefaultSwipeThreshold;
    // Keep one quarter turn asked for too soon after the last and take it as soon as the chain
    // may turn again (off: such a request is dropped, as the steering rules say).
    bool turnBuffer = false;
    bool reducedMotion = false;
    bool largeText = false;
    // Every stage played is saved as a recording in the data folder (see StageRecorder).
    bool recordRuns = false;
    int volumeEffects = 100;  // percent; the sound switch still silences effects when off
    int volumeMusic = 100;    // percent; the music switch still mutes the music when off
    std::string language;     // "English", "Vietnamese", or "" for the device's language

    // The settings of this process.
    static DesktopSettings& Current();

    void Load();        // from PlayerPrefs (defaults for what is missing or out of range)
    void Save() const;  // into PlayerPrefs (written to disk with the next save of the store)
    void Apply() const;
    bool operator==(const DesktopSettings&) const = default;

    static constexpr const char* kKeySwipeThreshold = "desktop.swipeThreshold";
    static constexpr const char* kKeyTurnBuffer = "desktop.turnBuffer";
    static constexpr const char* kKeyReducedMotion = "desktop.reducedMotion";
    static constexpr const char* kKeyLargeText = "desktop.largeText";
    static constexpr const char* kKeyVolumeEffects = "desktop.volumeEffects";
    static constexpr const char* kKeyVolumeMusic = "desktop.volumeMusic";
    static constexpr const char* kKeyLanguage = "desktop.language";
    static constexpr const char* kKeyRecordRuns = "desktop.recordRuns";
};
