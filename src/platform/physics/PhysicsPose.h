#pragma once
// Checks the physics world makes before Box2D sees a pose (shared by its two source files).
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <cmath>

namespace platform::physics_detail {

inline bool Finite(float a, float b, float c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

// False (and said once per object) for a pose Box2D must not see.
inline bool PlaceableAt(float x, float y, float rotation, const GameObject& object) {
    if (Finite(x, y, rotation)) return true;
    Log::ErrorOnce("physics-pose:" + object.name, "'" + object.name +
                                                      "' has a position or rotation that is not a number; its "
                                                      "collider stays where it was (or at the origin)");
    return false;
}

}  // namespace platform::physics_detail
