/*
 * Eases or jumps the camera's x and y towards the current target, then clamps the result to the
 * bounds; z is never changed.
 */
#include "platform/render/CameraFollow.h"

#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <cmath>

namespace platform {

void CameraFollow::SetTarget(size_t index, GameObject* target) {
    if (targets.size() <= index) targets.resize(index + 1);
    targets[index] = Ref<GameObject>(target);
}

GameObject* CameraFollow::CurrentTarget() const {
    for (const auto& t : targets)
        if (t) return t.get();
    return nullptr;
}

Vector2 CameraFollow::Clamped(Vector2 center) const {
    if (!useBounds) return center;
    const Camera* camera = GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    // Without any camera the half view is zero, so only the centre point is kept inside.
    Vector2 half = camera ? camera->HalfExtents() : Vector2{};
    auto axis = [](float c, float lo, float size, float halfView) {
        if (2.f * halfView >= size) return lo + size * 0.5f;
        // Bounds from 0 to 30 with a half view of 6 allow centres from 6 to 24.
        return Mathf::Clamp(c, lo + halfView, lo + size - halfView);
    };
    return {axis(center.x, bounds.x, bounds.w, half.x), axis(center.y, bounds.y, bounds.h, half.y)};
}

void CameraFollow::Snap() {
    Vector3 p = transform().position();
    Vector2 goal = p;
    if (GameObject* target = CurrentTarget()) goal = Vector2(target->transform().position()) + offset;
    goal = Clamped(goal);
    transform().SetPosition({goal.x, goal.y, p.z});
}

void CameraFollow::LateUpdate() {
    GameObject* target = CurrentTarget();
    Vector3 p = transform().position();
    Vector2 goal = target ? Vector2(target->transform().position()) + offset : Vector2(p);
    Vector2 now = p;
    if (smoothTime > 0.f) {
        // Exponential easing: the same feel at any frame rate.
        float k = 1.f - std::exp(-Time::deltaTime / smoothTime);
        now = Vector2::Lerp(now, goal, k);
    } else {
        now = goal;
    }
    // Clamps the eased position, not the goal, so the view never leaves the bounds on the way.
    now = Clamped(now);
    transform().SetPosition({now.x, now.y, p.z});
}

}  // namespace platform
