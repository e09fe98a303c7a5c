/*
 * Gives each action up to two keys, up to two pad buttons and the contexts in which it counts.
 * Active fills the engine's shared Bindings on first use, and DefineDefaults can fill another
 * object in the same way.
 */
#include "desktop/Controls.h"

using platform::KeyCode;
using platform::PadButton;

namespace Controls {

void DefineDefaults(platform::Bindings& b) {
    using Binding = platform::Bindings::Binding;
    constexpr unsigned kBoth = kInStage | kInMenus;
    b.Define(kUp, Binding{{KeyCode::UpArrow, KeyCode::W}, {PadButton::DPadUp, PadButton::StickUp}}, kBoth);
    b.Define(kDown, Binding{{KeyCode::DownArrow, KeyCode::S}, {PadButton::DPadDown, PadButton::StickDown}}, kBoth);
    b.Define(kLeft, Binding{{KeyCode::LeftArrow, KeyCode::A}, {PadButton::DPadLeft, PadButton::StickLeft}}, kBoth);
    b.Define(kRight, Binding{{KeyCode::RightArrow, KeyCode::D}, {PadButton::DPadRight, PadButton::StickRight}}, kBoth);
    // Space and A also belong to Confirm below; the two actions can share them because their
    // contexts do not overlap.
    b.Define(kSkill, Binding{{KeyCode::Space, KeyCode::None}, {PadButton::A, PadButton::None}}, kInStage);
    b.Define(kPause, Binding{{KeyCode::Escape, KeyCode::P}, {PadButton::Start, PadButton::None}}, kInStage);
    b.Define(kConfirm, Binding{{KeyCode::Return, KeyCode::Space}, {PadButton::A, PadButton::None}}, kInMenus);
    b.Define(kBack, Binding{{KeyCode::Escape, KeyCode::Backspace}, {PadButton::B, PadButton::None}}, kInMenus);
    b.Define(kNext, Binding{{KeyCode::Tab, KeyCode::None}, {PadButton::RightShoulder, PadButton::None}}, kInMenus);
    b.Define(kOverlay, Binding{{KeyCode::F3, KeyCode::None}, {PadButton::None, PadButton::None}}, kBoth);
}

platform::Bindings& Active() {
    // The static's initialiser runs on the first call only, so the actions exist before a caller
    // of this function sees the bindings, and later calls do not define them again.
    static const bool defined = [] {
        DefineDefaults(platform::Bindings::Active());
        return true;
    }();
    (void)defined;
    return platform::Bindings::Active();
}

}  // namespace Controls
