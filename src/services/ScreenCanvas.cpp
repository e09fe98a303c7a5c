#include "services/ScreenCanvas.h"

#include "platform/device/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "services/CanvasSafeArea.h"
#include "services/SetBackgroundFollowScreen.h"

namespace ui = platform::ui;

ScreenCanvas ScreenCanvas::Make(const std::string& name, const std::string& backgroundSprite, int sortingOrder) {
    ScreenCanvas screen;
    screen.canvas = ui::MakeCanvas(name, sortingOrder);
    platform::Transform& root = screen.canvas->transform();
    if (!backgroundSprite.empty()) {
        screen.background = ui::MakeImage(root, "Background", backgroundSprite, {}, {});
        screen.background->raycastTarget = false;
        SetBackgroundFollowScreen::Follow(*screen.background->gameObject().GetComponent<platform::RectTransform>());
    }
    platform::GameObject* panel = ui::MakeStretch(root, "SafeArea");
    platform::Engine& engine = platform::Engine::Current();
    engine.BeginBuild();  // the panel is configured before the helper wakes
    screen.safeArea = screen.canvas->gameObject().AddComponent<CanvasSafeArea>();
    screen.safeArea->safeAreaTransform = panel->GetComponent<platform::RectTransform>();
    engine.EndBuild();
    screen.safe = &panel->transform();
    return screen;
}

std::function<void()> ScreenCanvas::PrepareImage(std::string sprite, platform::Vector2 canvasSize, float sliceBorder) {
    return [sprite = std::move(sprite), canvasSize, sliceBorder] {
        platform::Graphics& g = platform::Graphics::Current();
        float s = platform::Canvas::ScaleFactor(g.screenSize());
        platform::ArtDraw draw;
        draw.dest = {0.f, 0.f, canvasSize.x * s, canvasSize.y * s};
        draw.sliceBorder = sliceBorder * s;
        g.Prepare(sprite, draw);
    };
}

std::function<void()> ScreenCanvas::PrepareBackground(std::string sprite) {
    return [sprite = std::move(sprite)] {
        int w = platform::Screen::width(), h = platform::Screen::height();
        platform::Vector2 size = SetBackgroundFollowScreen::SizeForScreen(w, h);
        PrepareImage(sprite, size * SetBackgroundFollowScreen::CoverScale(size, w, h))();
    };
}
