#pragma once
// Queries of the 2D physics world: which colliders are in a circle, and what a moving circle or a ray
// meets first. They see the world as the transforms stand at the moment of the call (objects moved
// earlier in the same frame are where they were moved to), report trigger colliders like any other,
// and skip colliders that are disabled or whose object is inactive.
//
// `layerMask` has one bit per layer (LayerMask::GetMask, LayerMask::Bit); by default every layer.
// A cast that starts inside a collider hits it at distance 0, with the hit point at the origin and the
// normal against the direction. Directions need not be unit length; a zero direction only finds what
// overlaps at the origin. Distances are capped at kMaxCastDistance.
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

#include <vector>

namespace platform {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = LayerMask::kEverything;
    static constexpr float kMaxCastDistance = 10000.f;

    // A collider that overlaps the circle (touching counts), or nullptr when none does. When several
    // do, it is the one made first. Every answer here is in creation order where order or ties
    // arise, never in the order of Box2D's tree, so the way the broad-phase fits moving shapes does
    // not change what a game finds.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    // Every collider that overlaps the circle, in the order they were made.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);
    // The same into the caller's vector (cleared first; its capacity is reused). Returns the count.
    static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                                int layerMask = kAllLayers);

    // The first collider that a circle moving from origin along direction for distance touches (of
    // two at the same distance, the one made first).
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kMaxCastDistance,
                                   int layerMask = kAllLayers);
    // Every collider along that path, nearest first (at the same distance, the one made first).
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = kMaxCastDistance, int layerMask = kAllLayers);
    // The first collider that a ray from origin along direction meets within distance (of those
    // holding the origin, or met at the same distance, the one made first).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kMaxCastDistance,
                                int layerMask = kAllLayers);

    // Trigger contacts between colliders on these two layers are found (ignore = false, the default
    // for every pair) or never made (ignore = true). Symmetric, and kept by the engine's physics
    // world across scene loads; queries are not affected. Colliders' layers and these rules are
    // read at every physics step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Pushes transform changes into the physics world now (every query does this itself).
    static void SyncTransforms();
};

}  // namespace platform
