#include "services/SetBackgroundFollowScreen.h"

#include "platform/device/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// The sizes made for each rounded ratio; every other ratio up to 2.1 gets the default size, and
// anything taller than 2.1 the tallest one.
struct BackgroundSize {
    float ratio;
    Vector2 size;
};
constexpr BackgroundSize kSizes[] = {
    {1.3f, {1440.f, 2550.f}}, {1.5f, {1280.f, 2272.f}}, {1.6f, {1200.f, 2128.f}},
    {2.0f, {1220.f, 2160.f}}, {2.1f, {1290.f, 2280.f}},
};
constexpr float kTallestRatio = 2.1f;
constexpr Vector2 kTallest{1440.f, 2550.f};

}  // namespace

float SetBackgroundFollowScreen::RoundedRatio(int width, int height) {
    float ratio = static_cast<float>(height) / static_cast<float>(width);
    float tenths = ratio * 10.f;
    float below = std::floor(tenths);
    float rest = tenths - below;  // the fraction of a float is always exact
    float whole = rest > 0.5f ? below + 1.f : rest < 0.5f ? below : (std::fmod(below, 2.f) == 0.f ? below : below + 1.f);
    return whole / 10.f;
}

Vector2 SetBackgroundFollowScreen::SizeForScreen(int width, int height) {
    if (width <= 0 || height <= 0) return {kDefaultWidth, kDefaultHeight};
    float rounded = RoundedRatio(width, height);
    for (const BackgroundSize& s : kSizes)
        if (rounded == s.ratio) return s.size;
    if (rounded > kTallestRatio) return kTallest;
    return {kDefaultWidth, kDefaultHeight};
}

float SetBackgroundFollowScreen::CoverScale(Vector2 size, int width, int height) {
    if (size.x <= 0.f || size.y <= 0.f || width <= 0 || height <= 0) return 1.f;
    RectF canvas = Canvas::Rect({static_cast<float>(width), static_cast<float>(height)});
    return std::max({1.f, canvas.w / size.x, canvas.h / size.y});
}

void SetBackgroundFollowScreen::Awake() { Fit(); }

SetBackgroundFollowScreen* SetBackgroundFollowScreen::Follow(RectTransform& background) {
    background.SetCentered({}, {kDefaultWidth, kDefaultHeight});
    Engine& engine = Engine::Current();
    engine.BeginBuild();  // Bg is a configured value: set before Awake
    auto* follow = background.gameObject().AddComponent<SetBackgroundFollowScreen>();
    follow->Bg = &background;
    engine.EndBuild();
    return follow;
}

void SetBackgroundFollowScreen::Update() {
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) Fit();
}

void SetBackgroundFollowScreen::Fit() {
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    widthImg = kDefaultWidth;
    heightImg = kDefaultHeight;
    Vector2 size = SizeForScreen(fittedWidth_, fittedHeight_);
    widthImg = size.x;
    heightImg = size.y;
    if (!Bg) {
        if (!warned_)
            Log::Warning("SetBackgroundFollowScreen on '{}' has no background rectangle (set Bg in its template); "
                         "nothing is resized", gameObject().name);
        warned_ = true;
        return;
    }
    Bg->sizeDelta = {widthImg, heightImg};
    float cover = CoverScale(size, fittedWidth_, fittedHeight_);
    Bg->transform().SetLocalScale({cover, cover, 1.f});
}
