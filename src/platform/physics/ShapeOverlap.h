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

// The box of a circle or polygon where it stands, the very floats of the shape's ComputeAABB (the
// same arithmetic in the same order), without the call through Box2D's virtual table.
inline b2AABB ShapeBounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    if (shape.GetType() == b2Shape::e_circle) {
        const b2Vec2 p = xf.p + b2Mul(xf.q, static_cast<const b2CircleShape&>(shape).m_p);
        box.lowerBound.Set(p.x - shape.m_radius, p.y - shape.m_radius);
        box.upperBound.Set(p.x + shape.m_radius, p.y + shape.m_radius);
        return box;
    }
    if (shape.GetType() != b2Shape::e_polygon) {
        shape.ComputeAABB(&box, xf, 0);
        return box;
    }
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    b2Vec2 lower = b2Mul(xf, polygon.m_vertices[0]), upper = lower;
    for (int32 i = 1; i < polygon.m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
        lower = b2Min(lower, v);
        upper = b2Max(upper, v);
    }
    const b2Vec2 r(polygon.m_radius, polygon.m_radius);
    box.lowerBound = lower - r;
    box.upperBound = upper + r;
    return box;
}

}  // namespace platform::physics_detail
