#pragma once
// Whether two Box2D shapes touch where they stand, with Box2D's own answer (b2TestOverlap: a
// distance under 10 · b2_epsilon), the test a sensor contact makes every step. Only the physics
// sources include this (it names Box2D types).
//
// Two circles are first compared by their centres' distance: when that is clearly over or under
// the sum of the radii (by kClearMargin) the answer cannot differ from Box2D's, and only the
// near-touching rest goes through Box2D's distance routine. A box and a circle are handed over
// with the box first, as Box2D pairs them, so that its arithmetic runs in the same order.
#include <box2d/box2d.h>

namespace platform::physics_detail {

// Far above the rounding of the centres' distance in a field of a few hundred units, far below
// any distance a frame's move covers.
constexpr float kClearMargin = 1e-3f;

bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);

}  // namespace platform::physics_detail
