#include "platform/render/RenderModule.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/WorldDrawable.h"
#include "platform/scene/Engine.h"

#include <algorithm>

namespace platform {

int RenderModule::AddOverlayPass(std::function<void(Graphics&)> pass) {
    passes_.push_back({nextPass_, std::move(pass)});
    return nextPass_++;
}

void RenderModule::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

std::vector<WorldDrawable*> RenderModule::CollectWorld() const {
    struct Item {
        WorldDrawable* drawable;
        int order;
        float depth;
    };
    std::vector<Item> items;
    for (GameObject* object : engine_.AllObjects(false))
        for (const auto& component : object->components())
            if (component->alive() && component->enabled())
                if (auto* d = dynamic_cast<WorldDrawable*>(component.get()); d && d->DrawnInWorld())
                    items.push_back({d, d->SortingOrder(), d->Depth()});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    std::vector<WorldDrawable*> out;
    out.reserve(items.size());
    for (const auto& i : items) out.push_back(i.drawable);
    return out;
}

void RenderModule::RenderFrame(Graphics& graphics) {
    Camera* camera = Camera::main();
    Vector2 screen = graphics.screenSize();
    graphics.FillRect({0.f, 0.f, screen.x, screen.y}, camera ? camera->backgroundColor : clearColor);
    if (camera)
        for (WorldDrawable* d : CollectWorld()) d->Draw(graphics, *camera);
    // A pass may add or remove passes: walk the ones present now, by id.
    std::vector<int> ids;
    for (const auto& p : passes_) ids.push_back(p.id);
    for (int id : ids) {
        auto it = std::find_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; });
        if (it == passes_.end()) continue;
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
