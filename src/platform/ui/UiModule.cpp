/*
 * Keeps the list of enabled canvases, draws them as an overlay and turns touches into button
 * clicks and scroll drags. Drawing and picking share one depth-first walk over the canvases in the
 * same order, so what is seen on top is what a touch hits. A touch down chooses at most one button
 * and one scroll view from the picked object and its parents, and the moves and the touch up act
 * on that choice instead of picking again.
 */
#include "platform/ui/UiModule.h"

#include "platform/input/Gestures.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFocus.h"

#include <algorithm>

namespace platform {
namespace {

// Depth-first in drawing order; `visit` returns false to stop.
template <class Visit>
bool Walk(GameObject& o, float alpha, bool raycasts, const Visit& visit) {
    // A dead or inactive object hides its whole subtree, but true lets the walk go on with its
    // siblings.
    if (!o.alive() || !o.activeSelf()) return true;
    // Groups combine on the way down: alpha 0.5 inside alpha 0.5 gives 0.25, and once a group has
    // turned raycasts off, no group below it can turn them on again.
    if (auto* group = o.GetComponent<CanvasGroup>()) {
        alpha *= group->alpha;
        raycasts = raycasts && group->blocksRaycasts;
    }
    // An object is visited twice, before and after its children, so a visitor can open and close a
    // clip around them. A visitor that stops the walk gets no closing visits.
    if (!visit(o, alpha, raycasts, true)) return false;
    for (Transform* child : o.transform().children())
        if (!Walk(child->gameObject(), alpha, raycasts, visit)) return false;
    return visit(o, alpha, raycasts, false);
}

}  // namespace

UiModule::UiModule(Engine& engine) {
    // Canvases enabled before this module was first asked for.
    for (GameObject* o : engine.AllObjects(false))
        for (const auto& c : o->components())
            if (c->alive() && c->inPlay()) OnComponentEnabled(*c, true);
    // The callbacks registered from here on capture this, so the destructor has to take back each
    // one.
    overlayPass_ = engine.Module<RenderModule>().AddOverlayPass([this](Graphics& g) { Draw(g); });
    subscriptions_.push_back(Gestures::Subscribe(GestureKind::TouchDown, [this](const Gesture& g) { OnTouchDown(g.position, g.pickedUIElement); }));
    subscriptions_.push_back(Gestures::Subscribe(GestureKind::TouchMove, [this](const Gesture& g) { OnTouchMove(g.position); }));
    subscriptions_.push_back(Gestures::Subscribe(GestureKind::TouchUp, [this](const Gesture& g) { OnTouchUp(g.position); }));
    Gestures::SetPicker([this](Vector2 p) { return Pick(p); });
}

UiModule::~UiModule() {
    if (auto* render = Engine::Current().FindModule<RenderModule>()) render->RemoveOverlayPass(overlayPass_);
    Gestures::SetPicker(nullptr);
    for (int id : subscriptions_) Gestures::Unsubscribe(id);
}

void UiModule::OnComponentEnabled(Component& component, bool enabled) {
    auto* canvas = dynamic_cast<Canvas*>(&component);
    if (!canvas) return;
    auto at = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (enabled && at == canvases_.end()) canvases_.push_back(canvas);
    if (!enabled && at != canvases_.end()) canvases_.erase(at);
}

void UiModule::Ordered(std::vector<Canvas*>& out) const {
    out.assign(canvases_.begin(), canvases_.end());
    // Serial numbers break ties, first the object's and then the component's, so canvases with
    // equal sortingOrder keep the same order from frame to frame, which std::sort alone does not
    // promise.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->gameObject().serial() != b->gameObject().serial()) return a->gameObject().serial() < b->gameObject().serial();
        return a->serial() < b->serial();
    });
}

std::vector<Canvas*> UiModule::Canvases() const {
    std::vector<Canvas*> out;
    Ordered(out);
    return out;
}

GameObject* UiModule::Pick(Vector2 reference) const {
    Vector2 p = Canvas::ReferenceToCanvas(reference);
    std::vector<Canvas*> canvases = Canvases();
    GameObject* hit = nullptr;
    // The last element drawn under the point wins: walk everything in drawing order. A scroll
    // view clips its content for touches as it does for drawing: what is scrolled out of sight
    // cannot be pressed through the elements around it. `clipped` counts the scroll views the
    // point lies outside of on the way down.
    int clipped = 0;
    for (Canvas* canvas : canvases) {
        Walk(canvas->gameObject(), 1.f, true, [&](GameObject& o, float, bool raycasts, bool entering) {
            auto* scroll = o.GetComponent<ScrollRect>();
            auto* scrollRect = scroll && scroll->enabled() ? o.GetComponent<RectTransform>() : nullptr;
            bool outside = false;
            if (scrollRect) {
                RectF r = scrollRect->CanvasRect();
                outside = !(p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h);
            }
            if (!entering) {
                // Leaving takes back what entering added, so each entering path below must count
                // an outside scroll view even when it skips the object; otherwise the count would
                // drift and later elements would be wrongly clipped or let through.
                if (outside) --clipped;
                return true;
            }
            if (clipped > 0) {
                if (outside) ++clipped;
                return true;
            }
            if (!raycasts) {
                if (outside) ++clipped;
                return true;
            }
            // A graphic without a button can be the hit as well, so a plain raycast target on top
            // keeps touches from what lies below it.
            for (const auto& component : o.components()) {
                auto* g = component->alive() ? dynamic_cast<Graphic*>(component.get()) : nullptr;
                if (!g || !g->enabled() || !g->raycastTarget) continue;
                auto* rt = g->rectTransform();
                if (!rt) continue;
                RectF r = rt->CanvasRect();
                if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) hit = &o;
            }
            if (outside) ++clipped;
            return true;
        });
    }
    return hit;
}

void UiModule::Draw(Graphics& g) const {
    Vector2 screen = g.screenSize();
    Ordered(drawOrder_);
    for (Canvas* canvas : drawOrder_) {
        Walk(canvas->gameObject(), 1.f, true, [&](GameObject& o, float alpha, bool, bool entering) {
            auto* scroll = o.GetComponent<ScrollRect>();
            auto* rt = o.GetComponent<RectTransform>();
            if (!entering) {
                if (scroll && scroll->enabled() && rt) g.PopClip();
                return true;
            }
            if (rt)
                for (size_t i = 0; i < o.components().size(); ++i) {
                    Component* component = o.components()[i].get();
                    auto* graphic = component->alive() ? dynamic_cast<Graphic*>(component) : nullptr;
                    if (graphic && graphic->enabled()) graphic->Draw(g, Canvas::ToScreen(rt->CanvasRect(), screen), alpha);
                }
            // Pushed after the panel's own graphics, so this clip holds just its children; the
            // leaving visit pops it under the same condition to keep the pair balanced.
            if (scroll && scroll->enabled() && rt) g.PushClip(Canvas::ToScreen(rt->CanvasRect(), screen));
            return true;
        });
    }
    DrawFocusRing(g);
}

// A band of the focus colour with a dark line on either side, so that it reads on light and dark
// art alike; drawn when the focused button can still take focus.
void UiModule::DrawFocusRing(Graphics& g) const {
    // The cheap test comes first, as Focused() gathers the candidates again, with picks across the
    // canvases.
    if (!focused) return;
    Button* button = UiFocus::Focused();
    auto* rt = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Vector2 screen = g.screenSize();
    RectF r = Canvas::ToScreen(rt->CanvasRect(), screen);
    float unit = Canvas::ScaleFactor(screen);
    float gap = std::max(2.f, kRingGap * unit), band = std::max(3.f, kRingWidth * unit), edge = std::max(1.f, band / 3.f);
    auto frame = [&g](RectF o, float w, Color c) {
        g.FillRect({o.x, o.y, o.w, w}, c);
        g.FillRect({o.x, o.y + o.h - w, o.w, w}, c);
        g.FillRect({o.x, o.y + w, w, o.h - 2 * w}, c);
        g.FillRect({o.x + o.w - w, o.y + w, w, o.h - 2 * w}, c);
    };
    auto grow = [](RectF o, float by) { return RectF{o.x - by, o.y - by, o.w + 2 * by, o.h + 2 * by}; };
    const Color dark = Color::Hex(0x1a1020);
    const Color bright = Color::Hex(0xffe14a);
    frame(grow(r, gap + band + edge), edge, dark);
    frame(grow(r, gap + band), band, bright);
    frame(grow(r, gap), edge, dark);
}

void UiModule::OnTouchDown(Vector2 p, GameObject* picked) {
    focused.reset();  // the pointer took over: no ring until a key moves the focus again
    downAt_ = p;
    pressed_.reset();
    scrolling_.reset();
    if (!picked) return;
    if (auto* button = picked->GetComponentInParent<Button>(); button && button->InteractableInHierarchy()) {
        pressed_ = Ref<Button>(button);
        button->SetPressed(true);
    }
    if (auto* scroll = picked->GetComponentInParent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
        scrolling_ = Ref<ScrollRect>(scroll);
        scroll->BeginDrag(p);
    }
}

void UiModule::OnTouchMove(Vector2 p) {
    if (scrolling_) {
        scrolling_->Drag(p);
        // Measured from where the touch began, so many small moves add up. Without a scroll view,
        // distance alone does not drop the press.
        if (pressed_ && Vector2::Distance(p, downAt_) > kDragCancelsPress) {
            pressed_->SetPressed(false);
            pressed_.reset();
        }
    }
    // Sliding off the button releases its look and sliding back presses it again, since pressed_
    // is kept until the touch ends.
    if (pressed_) {
        auto* rt = pressed_->GetComponent<RectTransform>();
        bool over = rt && rt->ReferenceRect().Contains(p);
        pressed_->SetPressed(over);
    }
}

void UiModule::OnTouchUp(Vector2 p) {
    if (scrolling_) scrolling_->EndDrag();
    scrolling_.reset();
    if (!pressed_) return;
    Button* button = pressed_.get();
    // Cleared before Click, which runs last, so a handler that destroys the button or changes the
    // screen finds no press left over.
    pressed_.reset();
    button->SetPressed(false);
    auto* rt = button->GetComponent<RectTransform>();
    if (rt && rt->ReferenceRect().Contains(p)) button->Click();
}

}  // namespace platform
