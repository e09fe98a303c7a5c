#include "services/SetBackgroundFollowScreen.h"

#include "platform/device/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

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

void SetBackgroundFollowScreen::Awake() {
    widthImg = kDefaultWidth;
    heightImg = kDefaultHeight;
    Vector2 size = SizeForScreen(Screen::width(), Screen::height());
    widthImg = size.x;
    heightImg = size.y;
    if (!Bg) {
        Log::Warning("SetBackgroundFollowScreen on '{}' has no background rectangle (set Bg in its template); "
                     "nothing is resized", gameObject().name);
        return;
    }
    Bg->sizeDelta = {widthImg, heightImg};
}
