/*
 * Keeps a process-wide list of enabled cameras, which main searches, and converts between world
 * and screen. Both conversions and the visibility test start from the same shaken eye position, so
 * picking and culling agree with what is drawn.
 */
#include "platform/render/Camera.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {
// Enabled cameras in the order they were enabled (a handful at most).
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& list = Enabled();
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::main() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    // Two passes, so a tagged camera wins even when an untagged one was enabled earlier.
    for (auto& c : list)
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c.get();
    for (auto& c : list)
        if (c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

Vector2 Camera::HalfExtents(Vector2 screen) const {
    // A screen without height falls back to the portrait shape: 11.5 × 0.5625 gives a half width
    // of about 6.47.
    float aspect = screen.y > 0.f ? screen.x / screen.y : 1080.f / 1920.f;
    return {orthographicSize * aspect, orthographicSize};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    Vector3 eye = transform().position() + Vector3{shakeOffset.x, shakeOffset.y, 0.f};
    float ppu = PixelsPerUnit(screen);
    return {screen.x * 0.5f + (world.x - eye.x) * ppu, screen.y * 0.5f - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 point, Vector2 screen) const {
    Vector3 eye = transform().position() + Vector3{shakeOffset.x, shakeOffset.y, 0.f};
    float ppu = PixelsPerUnit(screen);
    // A zero screen height gives zero pixels per unit, and dividing by it would give no usable
    // point.
    if (ppu <= 0.f) return eye;
    return {eye.x + (point.x - screen.x * 0.5f) / ppu, eye.y - (point.y - screen.y * 0.5f) / ppu, eye.z};
}

bool Camera::IsVisible(Vector2 center, Vector2 halfSize, Vector2 screen) const {
    Vector3 eye = transform().position() + Vector3{shakeOffset.x, shakeOffset.y, 0.f};
    Vector2 half = HalfExtents(screen);
    // Half sizes are made positive, so a mirrored object with a negative size is still tested
    // correctly.
    return std::abs(center.x - eye.x) <= half.x + std::abs(halfSize.x) &&
           std::abs(center.y - eye.y) <= half.y + std::abs(halfSize.y);
}

}  // namespace platform
