#pragma once
// The desktop's native alert: a system message box over the game's window; in headless and
// offscreen runs, where nobody could see or press one, an in-game modal panel (AlertPanel) that
// scripts and tests press by name. Every alert is also written to the log.
#include "platform/services/NativeAlert.h"

namespace platform {

class DesktopAlert : public NativeAlert {
public:
    void Show(const std::string& title, const std::string& text) override;
    // Whether this run shows message boxes (a visible window) rather than panels.
    static bool UsesMessageBox();
};

}  // namespace platform
