/*
 * Draws a frame in layers: background, world drawables in sorted order, then overlay passes. The
 * set of drawables is maintained by enable and disable notifications, with each drawable
 * remembering its own slot so that removal needs no search. Each frame takes its sort keys afresh
 * from that set.
 */
#include "platform/render/RenderModule.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace platform {

// Ids count up and are not reused, so an old id cannot remove a later pass.
int RenderModule::AddOverlayPass(std::function<void(Graphics&)> pass) {
    passes_.push_back({nextPass_, std::move(pass)});
    return nextPass_++;
}

void RenderModule::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

RenderModule::RenderModule(Engine& engine) {
    // Drawables enabled before this module was first asked for.
    for (GameObject* object : engine.AllObjects(false))
        for (const auto& component : object->components())
            if (component->alive() && component->inPlay()) Track(*component, true);
}

void RenderModule::OnComponentEnabled(Component& component, bool enabled) { Track(component, enabled); }

// Repeated notifications are harmless: a slot of -1 means untracked, and a call that matches the
// current state returns early.
void RenderModule::Track(Component& component, bool inPlay) {
    auto* drawable = dynamic_cast<WorldDrawable*>(&component);
    if (!drawable) return;
    if (inPlay) {
        if (drawable->drawSlot_ >= 0) return;
        drawable->drawSlot_ = static_cast<int>(drawables_.size());
        drawables_.push_back({drawable, &component});
        return;
    }
    if (drawable->drawSlot_ < 0) return;
    auto at = static_cast<size_t>(drawable->drawSlot_);
    drawable->drawSlot_ = -1;
    // Removing slot 0 of three moves slot 2 into it and updates the moved drawable's slot. The
    // last entry skips this, or its slot would be set again after being cleared.
    if (at + 1 != drawables_.size()) {
        drawables_[at] = drawables_.back();
        drawables_[at].drawable->drawSlot_ = static_cast<int>(at);
    }
    drawables_.pop_back();
}

const std::vector<WorldDrawable*>& RenderModule::CollectWorld() {
    items_.clear();
    for (const Entry& e : drawables_)
        if (e.drawable->DrawnInWorld())
            items_.push_back({e.drawable, e.drawable->SortingOrder(), e.drawable->Depth(),
                              e.component->gameObject().serial(), e.component->serial()});
    // The serials break ties, so equal order and depth do not make drawables swap places between
    // frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.object != b.object) return a.object < b.object;
        return a.component < b.component;
    });
    ordered_.clear();
    for (const auto& i : items_) ordered_.push_back(i.drawable);
    return ordered_;
}

void RenderModule::RenderFrame(Graphics& graphics) {
    Camera* camera = Camera::main();
    Vector2 screen = graphics.screenSize();
    graphics.FillRect({0.f, 0.f, screen.x, screen.y}, camera ? camera->backgroundColor : clearColor);
    // Without a camera the world is skipped, but the overlays still draw.
    if (camera)
        for (WorldDrawable* d : CollectWorld()) d->Draw(graphics, *camera);
    // A pass may add or remove passes: walk the ones present now, by id.
    passIds_.clear();
    for (const auto& p : passes_) passIds_.push_back(p.id);
    for (size_t n = 0; n < passIds_.size(); ++n) {
        int id = passIds_[n];
        auto it = std::find_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; });
        if (it == passes_.end()) continue;
        // Copied because the pass may remove itself or add another, which would destroy or move
        // the stored function while it runs.
        auto draw = it->draw;
        draw(graphics);
    }
}

void RenderModule::Render() {
    if (begin_) begin_();
    RenderFrame(Graphics::Current());
    if (present_) present_();
}

}  // namespace platform
