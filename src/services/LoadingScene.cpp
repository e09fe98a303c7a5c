/*
 * Registers the scene's builder under its name during static initialisation, so no other code here
 * has to call it. Build creates the canvas, then the images and texts, and last the
 * LoadingController, which receives the finished fill image and the minimum time.
 */
#include "services/LoadingScene.h"

#include "core/LoadingController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/util/Random.h"
#include "services/AudioController.h"
#include "services/ScreenCanvas.h"

#include <string>

using platform::Image;
using platform::RectTransform;
namespace ui = platform::ui;

namespace {

// Layout in canvas units (1080 × 1920, y up, from the centre).
constexpr platform::Vector2 kTitleAt{0.f, 140.f};
constexpr platform::Vector2 kTitleSize{900.f, 120.f};
constexpr float kTitleFont = 72.f;
constexpr platform::Vector2 kBarAt{0.f, -20.f};
// Position and size are shared by the background and the fill, so the two stay aligned when either
// value changes.
constexpr platform::Vector2 kBarSize{840.f, 84.f};
constexpr platform::Vector2 kTipAt{0.f, -220.f};
constexpr platform::Vector2 kTipSize{880.f, 200.f};
constexpr float kTipFont = 40.f;
constexpr float kTipOutline = 5.f;

// The constant exists only so that its initialiser runs the registration.
const bool registered = [] {
    platform::SceneManager::Register(LoadingScene::kName, &LoadingScene::Build);
    return true;
}();

}  // namespace

void LoadingScene::Build() {
    ScreenCanvas screen = ScreenCanvas::Make("Canvas", "UI/TitleBackground");
    screen.background->color = platform::Color::Hex(0x8a8a9a);  // dimmed: the screen is a pause between two others
    platform::Transform& root = *screen.safe;

    ui::MakeText(root, "Title", "UIText/Loading", kTitleAt, kTitleSize, kTitleFont);
    ui::MakeImage(root, "ProgressBarBg", "UI/ProgressBarBg", kBarAt, kBarSize)->raycastTarget = false;
    Image* fill = ui::MakeImage(root, "ProgressBarFill", "UI/ProgressBarFill", kBarAt, kBarSize);
    fill->type = platform::ImageType::Filled;
    fill->fillMethod = platform::FillMethod::Horizontal;
    // Taken from LoadingController, so the starting fill and the code that drives the bar share
    // one constant.
    fill->fillAmount = LoadingController::kBarHead;
    fill->raycastTarget = false;
    // The upper bound has to be exclusive, as the terms end at kTipCount - 1; a draw of 2 gives
    // "UIText/Tip_2".
    std::string tip = "UIText/Tip_" + std::to_string(platform::Random::Range(0, kTipCount));
    // Over the hills and trees of the dimmed title: bold with a dark outline, to read at a glance.
    ui::MakeText(root, "Tip", tip, kTipAt, kTipSize, kTipFont)->outline = kTipOutline;

    // clipBar and minimumTime are assigned after AddComponent returns, so code that runs while the
    // component is being created cannot rely on them.
    auto* loading = platform::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    loading->clipBar = fill;
    loading->minimumTime = kMinimumTime;
    // Without an AudioController the scene is built just the same, only without the click.
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
}
