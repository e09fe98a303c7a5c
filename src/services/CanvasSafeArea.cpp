#include "services/CanvasSafeArea.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

#include <algorithm>

using namespace platform;

namespace {

// The class-wide screen record belongs to one engine: a new engine (a restart, the next test)
// records its screen afresh, as the game does when it starts.
Engine* g_recordedFor = nullptr;

CanvasSafeArea::Resolution CurrentResolution() { return {Screen::width(), Screen::height()}; }

}  // namespace

void CanvasSafeArea::ForgetScreenWithEngine() {
    Engine* engine = &Engine::Current();
    if (g_recordedFor == engine) return;
    g_recordedFor = engine;
    engine->AddTeardown([] {
        helpers.clear();
        screenChangeVarsInitialized = false;
        lastOrientation = ScreenOrientation::Portrait;
        lastResolution = {0, 0};
        lastSafeArea = {};
        g_recordedFor = nullptr;
    });
}

void CanvasSafeArea::Awake() {
    ForgetScreenWithEngine();
    if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
    canvas = gameObject().GetComponentInParent<Canvas>();
    rectTransform = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    if (!screenChangeVarsInitialized) {
        lastOrientation = Screen::orientation();
        lastResolution = CurrentResolution();
        lastSafeArea = Screen::safeArea();
        screenChangeVarsInitialized = true;
    }
}

void CanvasSafeArea::Start() { ApplySafeArea(); }

void CanvasSafeArea::OnDestroy() { std::erase(helpers, this); }

CanvasSafeArea* CanvasSafeArea::Watcher() {
    // The first helper in the list watches; if it is hidden (its Update does not run), the next
    // active one does, so that a hidden menu does not stop every panel from following the screen.
    for (CanvasSafeArea* helper : helpers)
        if (helper->isActiveAndEnabled()) return helper;
    return nullptr;
}

void CanvasSafeArea::Update() {
    if (Watcher() != this) return;
    if (!Screen::isPhoneOrTablet()) {
        if (CurrentResolution() != lastResolution) lastResolution = CurrentResolution();
        return;
    }
    if (Screen::orientation() != lastOrientation) {
        lastOrientation = Screen::orientation();
        lastResolution = CurrentResolution();
    }
    if (Screen::safeArea() != lastSafeArea) {
        lastSafeArea = Screen::safeArea();
        ApplySafeAreaToAll();
    }
}

void CanvasSafeArea::ApplySafeAreaToAll() {
    // A refit may destroy a helper (and so take it out of the list): walk a copy, skip the gone.
    std::vector<Ref<CanvasSafeArea>> all(helpers.begin(), helpers.end());
    for (const Ref<CanvasSafeArea>& helper : all)
        if (helper) helper->ApplySafeArea();
}

void CanvasSafeArea::ApplySafeArea() {
    if (!safeAreaTransform) return;
    if (!canvas) {
        Log::WarningOnce("safe-area-canvas", fmt::format("CanvasSafeArea on '{}' is not under a canvas; its panel is "
                                                         "left as it is (put it on the canvas object)",
                                                         gameObject().name));
        return;
    }
    // The canvas in screen pixels (the whole screen), turned to the safe area's origin (bottom
    // left, y up).
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    RectF picture = rectTransform ? rectTransform->CanvasRect() : Canvas::Rect(screen);
    RectF pixels = Canvas::ToScreen(picture, screen);
    float left = pixels.x, bottom = screen.y - (pixels.y + pixels.h), W = pixels.w, H = pixels.h;
    if (W <= 0.f || H <= 0.f) return;  // no picture to fit into; the last fit stays
    PixelRect area = Screen::safeArea();
    auto fraction = [](float at, float origin, float size) { return std::clamp((at - origin) / size, 0.f, 1.f); };
    safeAreaTransform->anchorMin = {fraction(area.x, left, W), fraction(area.y, bottom, H)};
    safeAreaTransform->anchorMax = {fraction(area.x + area.width, left, W), fraction(area.y + area.height, bottom, H)};
}
