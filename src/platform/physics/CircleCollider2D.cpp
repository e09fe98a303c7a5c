/*
 * Computes a circle collider's world radius and bounds from its current transform.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CircleCollider2D::worldRadius() const {
    Vector3 scale = transform().lossyScale();
    // Absolute values keep mirrored objects positive: radius 0.5 with scale (-3, 2) gives 1.5.
    return std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Bounds2D CircleCollider2D::bounds() const {
    float r = worldRadius();
    Vector2 centre = worldCenter();
    return {centre - Vector2{r, r}, centre + Vector2{r, r}};
}

}  // namespace platform
