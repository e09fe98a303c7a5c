/*
 * Forwards data, skin, animation and listener calls to a SkeletonAnimation on the same object and
 * draws that animator inside the element's rectangle. The calls go through skeleton(), which finds
 * or makes the animator and caches it, so they work before Awake. OnDisable, OnDestroy and Draw
 * use just the cached one and never create it.
 */
#include "platform/ui/SkeletonGraphic.h"

#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// AnimationName returns a reference, so the empty answer needs storage that outlives the call.
const std::string kNoAnimation;

}  // namespace

SkeletonAnimation* SkeletonGraphic::skeleton() {
    if (skeleton_) return skeleton_.get();
    if (!alive()) return nullptr;
    SkeletonAnimation* found = GetComponent<SkeletonAnimation>();
    if (!found) {
        found = AddComponent<SkeletonAnimation>();
        // An animator already on the object is borrowed; one added here is owned, and OnDestroy
        // destroys just that kind.
        ownsSkeleton_ = found != nullptr;
    }
    if (!found) {
        Log::ErrorOnce("skeleton-graphic", fmt::format("SkeletonGraphic on '{}' could not make its animator; it shows "
                                                       "nothing", gameObject().name));
        return nullptr;
    }
    found->drawInWorld = false;
    skeleton_ = found;
    return found;
}

void SkeletonGraphic::SetSkeletonData(const std::string& path) {
    if (auto* s = skeleton()) s->SetSkeletonData(path);
}

void SkeletonGraphic::SetSkin(const std::string& skin) {
    if (auto* s = skeleton()) s->SetSkin(skin);
}

void SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    if (auto* s = skeleton()) s->SetAnimation(track, name, loop);
}

const std::string& SkeletonGraphic::AnimationName() {
    auto* s = skeleton();
    return s ? s->AnimationName() : kNoAnimation;
}

int SkeletonGraphic::OnComplete(std::function<void(const std::string&)> listener) {
    auto* s = skeleton();
    return s ? s->OnComplete(std::move(listener)) : 0;
}

void SkeletonGraphic::RemoveOnComplete(int id) {
    if (auto* s = skeleton()) s->RemoveOnComplete(id);
}

void SkeletonGraphic::Awake() { skeleton(); }

void SkeletonGraphic::OnEnable() {
    if (auto* s = skeleton()) s->SetEnabled(true);
}

void SkeletonGraphic::OnDisable() {
    if (skeleton_) skeleton_->SetEnabled(false);
}

void SkeletonGraphic::OnDestroy() {
    if (ownsSkeleton_ && skeleton_) Destroy(skeleton_.get());
    skeleton_.reset();
}

void SkeletonGraphic::Draw(Graphics& g, RectF screenRect, float alpha) {
    SkeletonAnimation* s = skeleton_.get();
    if (!s) return;
    // The animator's own colour is put back after drawing, else tints would pile up: own red 0.5
    // and widget red 0.5, with pressTint 1, give 0.25 in this frame and would give 0.125 in the
    // next.
    Color own = s->color;
    Color tint{own.r * color.r * pressTint, own.g * color.g * pressTint, own.b * color.b * pressTint,
               own.a * color.a * alpha};
    if (tint.a <= 0.001f) return;
    s->color = tint;
    s->DrawInRect(g, screenRect);
    s->color = own;
}

}  // namespace platform
