// The stage's result and pause screens as plain panels over the whole window: a dim, a title and
// one button.
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

namespace ui = platform::ui;
using platform::GameObject;

constexpr platform::Vector2 kTitle{0.f, 260.f};
constexpr platform::Vector2 kTitleSize{900.f, 140.f};
constexpr platform::Vector2 kButton{0.f, -160.f};
constexpr platform::Vector2 kButtonSize{480.f, 168.f};

void Panel(GameObject& root, const char* titleTerm) {
    root.AddComponent<platform::RectTransform>()->SetStretch();
    auto* dim = root.AddComponent<platform::Image>();
    dim->color = platform::Color::Hex(0x0b0812, 0.7f);
    platform::Text* title = ui::MakeText(root.transform(), "Title", titleTerm, kTitle, kTitleSize, 96.f);
    title->outline = 6.f;
}

const bool registered = [] {
    platform::Resources::Register("UIGamePlay/systemWin", [](GameObject& root) {
        Panel(root, "UIText/Victory");
        auto* win = root.AddComponent<SystemWin>();
        ui::MakeButton(root.transform(), "OnclickNext", "UI/Button", kButton, kButtonSize, *win, &SystemWin::OnclickNext,
                       "UIText/Next", 64.f);
    });
    platform::Resources::Register("UIGamePlay/systemLose", [](GameObject& root) {
        Panel(root, "UIText/Defeat");
        auto* lose = root.AddComponent<SystemLose>();
        lose->textKill = ui::MakeText(root.transform(), "textKill", "", {0.f, 80.f}, {600.f, 100.f}, 72.f, false);
        ui::MakeButton(root.transform(), "OnclickBack", "UI/Button", kButton, kButtonSize, *lose,
                       &SystemLose::OnclickBack, "UIText/Back", 64.f);
    });
    platform::Resources::Register("UIGamePlay/systemPause", [](GameObject& root) {
        Panel(root, "UIText/Pause");
        auto* pause = root.AddComponent<SystemPause>();
        ui::MakeButton(root.transform(), "OnclickContinue", "UI/Button", kButton, kButtonSize, *pause,
                       &SystemPause::OnclickContinue, "UIText/Continue", 64.f);
    });
    return true;
}();

}  // namespace
