#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

#include <box2d/b2_distance.h>  // b2Distance, b2ShapeCast: not part of <box2d/box2d.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Index: helpers · overlap · circle cast · ray cast.
//
// Every query goes through the colliders of its layers (the world keeps them listed by layer) and
// compares each one's box with its reach; only the few whose box is within reach are tested
// exactly, in no particular order (answers and ties are put in creation order). Circles against
// circles are solved directly; boxes use Box2D's distance, shape-cast and ray-cast routines.

namespace platform {
namespace {

// ---- helpers ----------------------------------------------------------------------------------------

// Within this of touching at the start, a cast counts as touching: Box2D's shape cast gives up on
// shapes that close, taking them for an overlap.
constexpr float kTouchSlop = b2_linearSlop;

PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = Engine::Current().Module<PhysicsWorld>();
    world.SyncTransforms();
    return world;
}

// What a query grows each shape's box by before comparing it with its reach: the box is Box2D's own
// (the shape's bounds where it stands), and the margin keeps rounding in the exact tests from ever
// finding what the comparison let pass as out of reach.
constexpr float kLookMargin = 1e-3f;

b2AABB BoxOf(const PhysicsWorld::ShapeBox& shape) {
    b2AABB box;
    box.lowerBound.Set(shape.minX, shape.minY);
    box.upperBound.Set(shape.maxX, shape.maxY);
    return box;
}

b2AABB LookBox(const PhysicsWorld::ShapeBox& shape) {
    b2AABB box;
    box.lowerBound.Set(shape.minX - kLookMargin, shape.minY - kLookMargin);
    box.upperBound.Set(shape.maxX + kLookMargin, shape.maxY + kLookMargin);
    return box;
}

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// The collider behind a fixture when it is on a layer of the mask and in play; nullptr otherwise.
Collider2D* Accept(b2Fixture* fixture, int layerMask) {
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (!collider || !(LayerMask::Bit(collider->gameObject().layer) & layerMask)) return nullptr;
    return collider->isActiveAndEnabled() ? collider : nullptr;
}

[[gnu::cold, gnu::noinline]] bool RefuseQuery() {
    Log::ErrorOnce("physics-query", "a physics query was given a position, direction, radius or distance that is not a "
                                    "number; it finds nothing (check the caller's arithmetic)");
    return false;
}

// Refuses what would poison Box2D's arithmetic; the query then finds nothing. Asked of every query:
// the test stays inline, the message out of the way.
inline bool ValidQuery(Vector2 a, float b, Vector2 c = {}, float d = 0.f) {
    if (std::isfinite(a.x) && std::isfinite(a.y) && !std::isnan(b) && std::isfinite(c.x) && std::isfinite(c.y) &&
        !std::isnan(d)) [[likely]]
        return true;
    return RefuseQuery();
}

float CleanLength(float v, float cap) { return std::clamp(std::isfinite(v) ? v : cap, 0.f, cap); }

const b2Transform& TransformOf(const b2Fixture* fixture) { return fixture->GetBody()->GetTransform(); }

b2Vec2 CircleCentre(const b2Fixture* fixture) {
    return b2Mul(TransformOf(fixture), static_cast<const b2CircleShape*>(fixture->GetShape())->m_p);
}

// Distance from a point to a fixture's shape without its radius, with the nearest point on the shape.
float CoreDistance(const b2Fixture* fixture, b2Vec2 point, b2Vec2& nearest) {
    b2DistanceInput in;
    in.proxyA.Set(fixture->GetShape(), 0);
    b2Vec2 origin(0.f, 0.f);
    in.proxyB.Set(&origin, 1, 0.f);
    in.transformA = TransformOf(fixture);
    in.transformB.Set(point, 0.f);
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    nearest = out.pointA;
    return out.distance;
}

// ---- overlap ----------------------------------------------------------------------------------------

bool OverlapsCircle(const b2Fixture* fixture, b2Vec2 centre, float radius) {
    if (fixture->GetShape()->GetType() == b2Shape::e_circle) {
        float reach = fixture->GetShape()->m_radius + radius;
        b2Vec2 d = CircleCentre(fixture) - centre;
        return b2Dot(d, d) <= reach * reach;
    }
    b2Vec2 nearest;
    return CoreDistance(fixture, centre, nearest) <= radius;
}

// onFound hears every collider in the circle; one that `skip` turns down is not tested at all.
template <class OnFound, class Skip = bool (*)(const Collider2D*)>
void QueryCircle(Vector2 center, float radius, int layerMask, OnFound onFound,
                 Skip skip = [](const Collider2D*) { return false; }) {
    if (!ValidQuery(center, radius)) return;
    PhysicsWorld& world = SyncedWorld();
    float r = CleanLength(radius, Physics2D::kMaxCastDistance);
    b2Vec2 c = B2(center);
    b2AABB box;
    box.lowerBound = c - b2Vec2(r, r);
    box.upperBound = c + b2Vec2(r, r);
    world.ForEachOnLayers(layerMask, [&](b2Fixture* fixture, const PhysicsWorld::ShapeBox& shape) {
        if (!b2TestOverlap(box, BoxOf(shape))) return true;
        Collider2D* collider = Accept(fixture, layerMask);
        if (!collider || skip(collider) || !OverlapsCircle(fixture, c, r)) return true;
        return onFound(collider);
    });
}

// ---- circle cast ------------------------------------------------------------------------------------

struct Cast {
    b2Vec2 origin;
    b2Vec2 direction;  // unit length, or zero
    float distance;
    float radius;
    b2CircleShape probe;  // the moving circle at the origin
    b2Transform probeAt;
};

Cast MakeCast(Vector2 origin, float radius, Vector2 direction, float distance) {
    Cast cast;
    cast.origin = B2(origin);
    Vector2 dir = direction.normalized();
    cast.direction = B2(dir);
    cast.distance = dir == Vector2{} ? 0.f : CleanLength(distance, Physics2D::kMaxCastDistance);
    cast.radius = CleanLength(radius, Physics2D::kMaxCastDistance);
    cast.probe.m_radius = cast.radius;
    cast.probeAt.Set(cast.origin, 0.f);
    return cast;
}

b2AABB SweptBox(const Cast& cast) {
    b2Vec2 end = cast.origin + cast.distance * cast.direction;
    b2Vec2 r(cast.radius, cast.radius);
    b2AABB box;
    box.lowerBound = b2Min(cast.origin, end) - r;
    box.upperBound = b2Max(cast.origin, end) + r;
    return box;
}

// The earliest distance along the path at which the circle can touch this box (the box grown by the
// radius, against the path as a segment), or -1 when it cannot. A cheap bound before the exact test.
float EntryBound(const b2AABB& box, const Cast& cast) {
    float lo = 0.f, hi = cast.distance;
    for (int axis = 0; axis < 2; ++axis) {
        float o = axis == 0 ? cast.origin.x : cast.origin.y;
        float d = axis == 0 ? cast.direction.x : cast.direction.y;
        float min = (axis == 0 ? box.lowerBound.x : box.lowerBound.y) - cast.radius;
        float max = (axis == 0 ? box.upperBound.x : box.upperBound.y) + cast.radius;
        if (std::fabs(d) < 1e-12f) {
            if (o < min || o > max) return -1.f;
            continue;
        }
        float t1 = (min - o) / d, t2 = (max - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return -1.f;
    }
    return lo;
}

// How far the circle travels before it touches the fixture's shape; -1 when it does not within the
// cast's distance. 0 when it overlaps (or all but touches, moving closer) at the origin.
float CastDistance(const b2Fixture* fixture, const Cast& cast) {
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        float reach = shape->m_radius + cast.radius;
        b2Vec2 m = cast.origin - CircleCentre(fixture);
        float c = b2Dot(m, m) - reach * reach;
        if (c <= 0.f) return 0.f;
        float b = b2Dot(m, cast.direction);
        if (b >= 0.f) return -1.f;  // moving away, or not moving
        float disc = b * b - c;
        if (disc < 0.f) return -1.f;
        float t = -b - std::sqrt(disc);
        return t <= cast.distance ? std::max(t, 0.f) : -1.f;
    }
    b2Vec2 nearest;
    float gap = CoreDistance(fixture, cast.origin, nearest) - cast.radius;
    if (gap <= 0.f) return 0.f;
    if (cast.distance <= 0.f) return -1.f;
    if (gap <= kTouchSlop) return b2Dot(nearest - cast.origin, cast.direction) > 0.f ? 0.f : -1.f;
    if (cast.radius < b2_polygonRadius) {
        // Box2D's shape cast keeps a skin of b2_polygonRadius around the moving shape; a circle
        // thinner than that is cast as a ray, which is exact.
        b2RayCastInput in;
        in.p1 = cast.origin;
        in.p2 = cast.origin + cast.distance * cast.direction;
        in.maxFraction = 1.f;
        b2RayCastOutput out;
        return fixture->RayCast(&out, in, 0) ? out.fraction * cast.distance : -1.f;
    }
    b2ShapeCastInput in;
    in.proxyA.Set(shape, 0);
    in.proxyB.Set(&cast.probe, 0);
    in.transformA = TransformOf(fixture);
    in.transformB = cast.probeAt;
    in.translationB = cast.distance * cast.direction;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) return -1.f;
    return out.lambda * cast.distance;
}

RaycastHit2D MakeHit(Collider2D* collider, const b2Fixture* fixture, const Cast& cast, float distance) {
    RaycastHit2D hit;
    hit.collider = collider;
    hit.distance = distance;
    hit.fraction = cast.distance > 0.f ? distance / cast.distance : 0.f;
    if (distance <= 0.f) {
        hit.point = V2(cast.origin);
        hit.normal = -V2(cast.direction);
        return hit;
    }
    b2Vec2 centre = cast.origin + distance * cast.direction;
    b2Vec2 surface;
    float reach;
    if (fixture->GetShape()->GetType() == b2Shape::e_circle) {
        surface = CircleCentre(fixture);
        reach = fixture->GetShape()->m_radius;
    } else {
        CoreDistance(fixture, centre, surface);
        reach = 0.f;
    }
    b2Vec2 n = centre - surface;
    if (n.Normalize() < b2_epsilon) n = -cast.direction;
    hit.normal = V2(n);
    hit.point = V2(surface + reach * n);
    return hit;
}

struct CastCandidate {
    Collider2D* collider;
    const b2Fixture* fixture;
    float distance;
};

template <class OnHit>
void QueryCast(PhysicsWorld& world, const Cast& cast, int layerMask, const float* bestSoFar, OnHit onHit) {
    world.ForEachOnLayers(layerMask, [&](b2Fixture* fixture, const PhysicsWorld::ShapeBox& shape) {
        // Box2D's shape cast may stop a little short of a shape just past the path's end; the
        // shape's own box, not a grown one, decides that it lies out of reach.
        float bound = EntryBound(BoxOf(shape), cast);
        if (bound < 0.f || (bestSoFar && bound > *bestSoFar)) return true;
        Collider2D* collider = Accept(fixture, layerMask);
        if (!collider) return true;
        float d = CastDistance(fixture, cast);
        if (d >= 0.f) onHit(CastCandidate{collider, fixture, d});
        return true;
    });
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    // The earliest made of those found, so that the answer does not depend on the shape of Box2D's
    // tree; nearly every search finds none or one.
    Collider2D* found = nullptr;
    QueryCircle(
        center, radius, layerMask,
        [&](Collider2D* c) {
            found = c;
            return true;
        },
        [&](const Collider2D* c) { return found && found->serial() < c->serial(); });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> results;
    OverlapCircleAll(center, radius, results, layerMask);
    return results;
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results, int layerMask) {
    results.clear();
    QueryCircle(center, radius, layerMask, [&](Collider2D* c) {
        results.push_back(c);
        return true;
    });
    // In the order the colliders were made, not the order Box2D's tree holds them.
    std::sort(results.begin(), results.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    if (!ValidQuery(origin, radius, direction, distance)) return {};
    PhysicsWorld& world = SyncedWorld();
    Cast cast = MakeCast(origin, radius, direction, distance);
    CastCandidate best{nullptr, nullptr, cast.distance};
    QueryCast(world, cast, layerMask, &best.distance, [&](const CastCandidate& c) {
        if (!best.collider || c.distance < best.distance ||
            (c.distance == best.distance && c.collider->serial() < best.collider->serial()))
            best = c;
    });
    return best.collider ? MakeHit(best.collider, best.fixture, cast, best.distance) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!ValidQuery(origin, radius, direction, distance)) return hits;
    PhysicsWorld& world = SyncedWorld();
    Cast cast = MakeCast(origin, radius, direction, distance);
    std::vector<CastCandidate> found;
    QueryCast(world, cast, layerMask, nullptr, [&](const CastCandidate& c) { found.push_back(c); });
    std::sort(found.begin(), found.end(), [](const CastCandidate& a, const CastCandidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
    });
    hits.reserve(found.size());
    for (const CastCandidate& c : found) hits.push_back(MakeHit(c.collider, c.fixture, cast, c.distance));
    return hits;
}

// ---- ray cast ---------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    if (!ValidQuery(origin, 0.f, direction, distance)) return {};
    PhysicsWorld& world = SyncedWorld();
    Cast cast = MakeCast(origin, 0.f, direction, distance);
    RaycastHit2D hit;
    // A shape that holds the start is hit at distance 0 (Box2D's ray cast does not report it); of
    // those, the earliest made. Otherwise the nearest face the ray meets.
    b2RayCastInput in;
    in.p1 = cast.origin;
    in.p2 = cast.origin + cast.distance * cast.direction;
    in.maxFraction = 1.f;
    bool inside = false;
    const b2AABB swept = SweptBox(cast);
    world.ForEachOnLayers(layerMask, [&](b2Fixture* fixture, const PhysicsWorld::ShapeBox& shape) {
        const b2AABB box = LookBox(shape);
        if (!b2TestOverlap(swept, box) || EntryBound(box, cast) < 0.f) return true;
        Collider2D* collider = Accept(fixture, layerMask);
        if (!collider) return true;
        if (fixture->TestPoint(cast.origin)) {
            if (!inside || collider->serial() < hit.collider->serial()) hit = MakeHit(collider, fixture, cast, 0.f);
            inside = true;
            return true;
        }
        if (inside || cast.distance <= 0.f) return true;
        b2RayCastOutput out;
        if (!fixture->RayCast(&out, in, 0)) return true;
        const float fraction = out.fraction;
        if (!hit || fraction < hit.fraction || (fraction == hit.fraction && collider->serial() < hit.collider->serial())) {
            hit.collider = collider;
            hit.point = V2((1.f - fraction) * in.p1 + fraction * in.p2);  // as Box2D's world ray cast reports it
            hit.normal = V2(out.normal);
            hit.fraction = fraction;
            hit.distance = fraction * cast.distance;
        }
        return true;
    });
    return hit;
}

void Physics2D::SyncTransforms() { SyncedWorld(); }

// ---- which layers meet --------------------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Engine::Current().Module<PhysicsWorld>().SetLayersMeet(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !Engine::Current().Module<PhysicsWorld>().LayersMeet(layer1, layer2);
}

}  // namespace platform
