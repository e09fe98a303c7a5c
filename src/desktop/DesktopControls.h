#pragma once
// The desktop's controls outside the chain's steering, for the whole process: loads the player's
// settings and bindings when the game starts and hands them to the engine, makes every screen
// usable with keys or a pad alone (the focus ring moves between buttons, Confirm presses, Back
// takes the screen's way back), and toggles the developer overlay (F3).
//
// The menu keys act whenever the chain is not being steered: in the menus, and in a stage while
// a screen halts it or holds the chain still (pause, result screens, the tutorial's panels). While
// a stage plays the same keys steer, and during the opening "Ready" the first steering key starts
// the stage (see platform::Pause).
#include "platform/input/Bindings.h"
#include "platform/scene/Persistent.h"

#include <string>

class DevOverlay;
class SwipeHeroes;

class DesktopControls : public platform::Persistent<DesktopControls> {
public:
    // Names of the buttons that lead back out of a screen, as the screens name them. Back presses
    // the topmost of them that a finger could press now.
    static constexpr const char* kBackButtons[] = {"OnclickClose",      "OnclickBack",           "OnclickBackHero",
                                                    "OnclickCloseTut",   "OnclickContinue",       "OnclickOk",
                                                    "OnclickAlertOk",    "OnclickCancelPurchase", "OnclickLater"};

    // A controls page waiting for the key to bind sets this: the keys then reach only it.
    bool listeningForBinding = false;

    // Reads the stored settings and bindings and applies them (also done once in Awake).
    static void LoadAndApply();
    // Stores the current settings and bindings (reaching the disk with the next save).
    static void SaveSettings();

    // Whether the menu keys act now (see above).
    bool MenuKeysActive();
    // Presses the topmost way back; false when the screen has none.
    static bool PressBack();

    DevOverlay* overlay() const;

    void Awake() override;
    void Update() override;

private:
    SwipeHeroes* StageChain();
    bool BackAllowed(const platform::Bindings& controls);
    platform::Ref<SwipeHeroes> chain_;
    std::string chainScene_ = "\n";  // the scene the chain was looked for in (none yet)
    platform::Ref<DevOverlay> overlay_;
};
