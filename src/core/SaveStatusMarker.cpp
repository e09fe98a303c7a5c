/*
 * Builds a small label on its own canvas once, then shows or hides it each frame according to
 * SaveGameController::ProgressIsSaved(). Because the state is polled, code that saves need not
 * notify it.
 */
#include "core/SaveStatusMarker.h"

#include "core/SaveGameController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace ui = platform::ui;

namespace {

// Canvas units (1080 × 1920 reference).
constexpr platform::Vector2 kMarkSize{250.f, 64.f};
constexpr platform::Vector2 kMarkFromCorner{24.f, 24.f};
constexpr float kMarkFont = 32.f;
constexpr platform::Color kMarkShade = platform::Color::Hex(0x8e1b1b, 0.85f);

}  // namespace

void SaveStatusMarker::Awake() {
    gameObject().AddComponent<platform::Canvas>()->sortingOrder = kSortingOrder;
    platform::GameObject* pill = ui::MakeRect(transform(), "NotSaved", {}, kMarkSize);
    pill->GetComponent<platform::RectTransform>()->SetAnchor({0.f, 0.f}, kMarkFromCorner, kMarkSize);
    auto* shade = pill->AddComponent<platform::Image>();
    shade->color = kMarkShade;
    shade->raycastTarget = false;
    platform::Text* label = ui::MakeText(pill->transform(), "Label", "UIText/NotSaved", {}, kMarkSize, kMarkFont);
    label->gameObject().GetComponent<platform::RectTransform>()->SetStretch(8.f, 4.f, 8.f, 4.f);
    // Only this child is switched on and off. Deactivating the component's own object would stop
    // Update, and the mark could not come back.
    mark = pill;
    // Sets the right visibility at once instead of leaving the new mark visible until the first
    // Update.
    Refresh();
}

void SaveStatusMarker::Update() { Refresh(); }

void SaveStatusMarker::Refresh() {
    const bool show = !SaveGameController::ProgressIsSaved();
    if (mark && mark->activeSelf() != show) mark->SetActive(show);
}
