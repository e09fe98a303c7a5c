#include "platform/ui/UiFocus.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

UiModule& module() { return Engine::Current().Module<UiModule>(); }

RectF RectOf(Button* b) {
    auto* rt = b->GetComponent<RectTransform>();
    return rt ? rt->ReferenceRect() : RectF{};
}

// A button covering nearly the whole reference screen is a backdrop (tap outside to close).
constexpr float kBackdropShare = 0.8f;

bool Under(GameObject* picked, GameObject& object) {
    return picked && (picked == &object || picked->transform().IsChildOf(&object.transform()));
}

ScrollRect* ScrollOf(Button& b) {
    for (Transform* t = b.transform().parent(); t; t = t->parent())
        if (auto* s = t->gameObject().GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// A finger could press it now: its centre picks to it. Or it is scrolled out of sight in a scroll
// view that a finger could reach: scrolling (which focusing it does) brings it into view.
bool Reachable(UiModule& ui, Button& b, RectF r) {
    if (Under(ui.Pick(r.center()), b.gameObject())) return true;
    ScrollRect* scroll = ScrollOf(b);
    auto* view = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
    if (!view) return false;
    RectF v = view->ReferenceRect();
    if (v.Contains(r.center())) return false;  // in sight, and covered by something else
    return Under(ui.Pick(v.center()), scroll->gameObject());
}

}  // namespace

std::vector<Button*> UiFocus::Candidates() {
    UiModule& ui = module();
    std::vector<Button*> out;
    for (Canvas* canvas : ui.Canvases()) {
        for (Button* b : canvas->gameObject().GetComponentsInChildren<Button>()) {
            if (!b->isActiveAndEnabled() || !b->InteractableInHierarchy()) continue;
            auto* rt = b->GetComponent<RectTransform>();
            if (!rt) continue;
            RectF r = rt->ReferenceRect();
            if (r.w <= 1.f || r.h <= 1.f || r.w * r.h >= kBackdropShare * 1080.f * 1920.f) continue;
            if (Reachable(ui, *b, r)) out.push_back(b);
        }
    }
    return out;
}

std::vector<Button*> UiFocus::ReadingOrder() {
    auto out = Candidates();
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        Vector2 ca = RectOf(a).center(), cb = RectOf(b).center();
        if (std::fabs(ca.y - cb.y) > kRowTolerance) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Button* UiFocus::Focused() {
    Button* f = module().focused.get();
    if (!f) return nullptr;
    auto candidates = Candidates();
    return std::find(candidates.begin(), candidates.end(), f) != candidates.end() ? f : nullptr;
}

void UiFocus::Focus(Button* button) {
    module().focused = Ref<Button>(button);
    if (!button) return;
    if (ScrollRect* scroll = ScrollOf(*button))
        if (auto* rt = button->GetComponent<RectTransform>()) scroll->ScrollIntoView(*rt);
}
void UiFocus::Clear() { module().focused.reset(); }

Button* UiFocus::Main() {
    Button* best = nullptr;
    float bestArea = 0.f;
    for (Button* b : ReadingOrder()) {
        RectF r = RectOf(b);
        // Equal within a few per cent counts as equal: the first in reading order keeps it.
        if (!best || r.w * r.h > bestArea * 1.05f) {
            best = b;
            bestArea = r.w * r.h;
        }
    }
    return best;
}

Button* UiFocus::Move(Vector2 direction) {
    Button* from = Focused();
    if (!from) {
        Focus(Main());
        return Focused();
    }
    Vector2 dir = direction.normalized();
    Vector2 at = RectOf(from).center();
    Button* best = nullptr;
    float bestScore = 0.f;
    for (Button* b : Candidates()) {
        if (b == from) continue;
        Vector2 d = RectOf(b).center() - at;
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.f) continue;  // not ahead
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Sideways distance weighs double: the row or column ahead first, then the nearest in it.
        float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) Focus(best);
    return Focused();
}

Button* UiFocus::Next(int step) {
    auto order = ReadingOrder();
    if (order.empty()) return nullptr;
    Button* from = Focused();
    if (!from) {
        Focus(Main());
        return Focused();
    }
    long n = static_cast<long>(order.size());
    long i = std::find(order.begin(), order.end(), from) - order.begin();
    Focus(order[static_cast<size_t>(((i + step) % n + n) % n)]);
    return Focused();
}

bool UiFocus::Activate() {
    Button* f = Focused();
    if (!f) {
        Focus(Main());
        return false;
    }
    return f->Click();
}

}  // namespace platform
