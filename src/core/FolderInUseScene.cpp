/*
 * Registers one fixed screen under its scene name and builds it entirely in code, with a button
 * that asks the engine to quit. The folder path is read once, while the screen is being built, so
 * a later change to it does not reach the text.
 */
#include "core/FolderInUseScene.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace ui = platform::ui;

namespace {

// The lambda runs during static initialisation for its side effect; the bool only gives it
// something to initialise.
const bool registered = [] {
    platform::SceneManager::Register(FolderInUseScene::kName, &FolderInUseScene::Build);
    return true;
}();

// Canvas units (1080 × 1920, y up, from the centre).
constexpr platform::Vector2 kLogoAt{0.f, 430.f};
constexpr platform::Vector2 kLogoSize{900.f, 360.f};
constexpr platform::Vector2 kPanelAt{0.f, -330.f};
constexpr platform::Vector2 kPanelSize{960.f, 400.f};
constexpr float kPanelFont = 44.f;
constexpr float kPanelMargin = 48.f;
// Measured from the box centres, the panel spans y -530 to -130 and the button -764 to -596, which
// leaves 66 units between them.
constexpr platform::Vector2 kQuitAt{0.f, -680.f};
constexpr platform::Vector2 kQuitSize{480.f, 168.f};
constexpr platform::Color kPanelShade = platform::Color::Hex(0x1a1020, 0.88f);

}  // namespace

void FolderInUseScene::Build() {
    platform::Transform& root = ui::MakeCanvas("Canvas")->transform();
    platform::Image* background = ui::MakeImage(root, "TitleBackground", "UI/TitleBackground", {}, {});
    background->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    background->raycastTarget = false;
    ui::MakeImage(root, "Logo", "UI/Logo", kLogoAt, kLogoSize)->raycastTarget = false;

    platform::Image* panel = ui::MakeImage(root, "FolderInUse", "", kPanelAt, kPanelSize);
    panel->color = kPanelShade;
    panel->raycastTarget = false;
    platform::Text* message =
        ui::MakeText(panel->transform(), "Message", "UIText/Store_AlreadyRunning", {}, kPanelSize, kPanelFont);
    // The path is passed as an argument beside the text key, so the wording itself does not
    // contain it.
    message->args = {folder.string()};
    // A margin of 48 on every side leaves the text 864 × 304 of the 960 × 400 panel.
    message->gameObject().GetComponent<platform::RectTransform>()->SetStretch(kPanelMargin, kPanelMargin, kPanelMargin,
                                                                             kPanelMargin);
    ui::MakeButton(root, "OnclickQuit", "UI/Button", kQuitAt, kQuitSize, [] { platform::Engine::Current().RequestQuit(); },
                   "UIText/Ok");
}
