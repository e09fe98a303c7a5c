/*
 * Builds the alert as an overlay window with a title, a message and one button that closes it.
 * Open returns as soon as the panel is built, without waiting for the press.
 */
#include "platform/services/AlertPanel.h"

#include "platform/ui/Text.h"

namespace platform {
namespace {

constexpr Vector2 kWindow{900.f, 760.f};
constexpr Color kDim = Color::Hex(0x0b0812, 0.6f);

}  // namespace

AlertPanel* AlertPanel::Open(const std::string& title, const std::string& text) {
    auto* panel = OpenOverlay<AlertPanel>("AlertPanel", kAlertOrder, kDim);
    Transform& window = panel->MakeWindow(kWindow);
    // The caller's strings are set directly, so no text key is passed.
    panel->AddText(window, "Title", "", {0.f, 270.f}, {820.f, 110.f}, 66.f)->SetText(title);
    panel->AddText(window, "Message", "", {0.f, 40.f}, {800.f, 300.f}, 50.f)->SetText(text);
    panel->AddButton(window, "OnclickAlertOk", {0.f, -250.f}, {420.f, 160.f}, &AlertPanel::OnclickAlertOk, "UIText/Ok", 60.f);
    return panel;
}

}  // namespace platform
