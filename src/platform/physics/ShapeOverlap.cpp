/*
 * Settles clearly apart or clearly overlapping circles from squared distances, so no square root
 * is needed, and leaves everything else to Box2D.
 */
#include "platform/physics/ShapeOverlap.h"

namespace platform::physics_detail {

bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    const b2Shape::Type ta = a.GetType(), tb = b.GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        const b2Vec2 d = b2Mul(xfB, static_cast<const b2CircleShape&>(b).m_p) -
                         b2Mul(xfA, static_cast<const b2CircleShape&>(a).m_p);
        const float reach = a.m_radius + b.m_radius, d2 = b2Dot(d, d);
        const float far = reach + kClearMargin, near = reach - kClearMargin;
        if (d2 > far * far) return false;
        // near must be positive before it is squared: radii adding up to 0.0004 give -0.0006, and
        // the square would hide that sign.
        if (near > 0.f && d2 < near * near) return true;
    }
    if (ta == b2Shape::e_circle && tb != b2Shape::e_circle) return b2TestOverlap(&b, 0, &a, 0, xfB, xfA);
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

}  // namespace platform::physics_detail
