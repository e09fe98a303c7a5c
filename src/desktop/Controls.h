#pragma once
// The game's controls: the actions a player can bind, with their default keys and pad buttons,
// on the engine's Bindings. Steering and the skill are read by the chain (SwipeHeroes), the pause
// by the stage's HUD, the menu actions by DesktopControls (focus, confirm, back) and the overlay
// key by it too.
//
// Contexts: the steering directions work in a stage and move the focus in menus; Skill and Pause
// only mean something in a stage, Confirm, Back and Next only in menus, so Escape can pause a
// stage and back out of a menu, and A fire the skill and press the focused button.
#include "platform/input/Bindings.h"

namespace Controls {

inline constexpr unsigned kInStage = 1;
inline constexpr unsigned kInMenus = 2;

inline constexpr const char* kUp = "Up";
inline constexpr const char* kDown = "Down";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";
inline constexpr const char* kSkill = "Skill";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kConfirm = "Confirm";
inline constexpr const char* kBack = "Back";
inline constexpr const char* kNext = "Next";
inline constexpr const char* kOverlay = "Overlay";

// The key under which the player's bindings are stored (ours, beside the game's stored progress).
inline constexpr const char* kStoreKey = "desktop.bindings";

// The game's bindings, with every action defined (on first use, at their defaults).
platform::Bindings& Active();
// Defines every action at its defaults on `bindings` (a fresh object in tests).
void DefineDefaults(platform::Bindings& bindings);

}  // namespace Controls
