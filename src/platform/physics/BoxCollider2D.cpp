/*
 * Computes a box collider's world size and enclosing axis-aligned bounds from its current
 * transform.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/GameObject.h"

#include <cmath>

namespace platform {

Vector2 BoxCollider2D::worldHalfExtents() const {
    Vector3 scale = transform().lossyScale();
    return {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
}

Bounds2D BoxCollider2D::bounds() const {
    Vector2 half = worldHalfExtents();
    float r = transform().rotation() * Mathf::Deg2Rad;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    // Projects the turned half extents onto the world axes: (2, 1) at 90 degrees gives about (1,
    // 2).
    Vector2 extent{c * half.x + s * half.y, s * half.x + c * half.y};
    Vector2 centre = worldCenter();
    return {centre - extent, centre + extent};
}

}  // namespace platform
