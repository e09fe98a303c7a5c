#include "platform/services/DesktopAlert.h"

#include "platform/app/Application.h"
#include "platform/scene/Engine.h"
#include "platform/services/AlertPanel.h"
#include "platform/util/Log.h"

#include <SDL.h>

namespace platform {

bool DesktopAlert::UsesMessageBox() {
    return Engine::HasCurrent() && !Engine::Current().options().headless && !Application::Options().offscreen;
}

void DesktopAlert::Show(const std::string& title, const std::string& text) {
    Log::Info("alert: {}: {}", title, text);
    if (UsesMessageBox()) {
        // Modal: the frame loop waits until the player closes it, as a phone's alert holds the app.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), SDL_GetKeyboardFocus()) == 0)
            return;
        Log::Warning("no message box could be shown ({}); the alert shows in the game instead", SDL_GetError());
    }
    AlertPanel::Open(title, text);
}

}  // namespace platform
