// The world's contact search: which pairs of shapes touch after a step.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/scene/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace platform {
namespace {
using physics_detail::kClearMargin;

bool Meet(const PhysicsWorld::ShapeBox& a, const PhysicsWorld::ShapeBox& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}
}  // namespace

// Sort and sweep: every shape's box goes into a list sorted by its lower edge (last step's order,
// mended by insertion, since shapes move little between steps), and the list is walked upwards
// with the boxes still reaching the current one kept aside, those on bodies apart from the rest, so
// that a box is held against the boxes on bodies it may reach (two shapes off bodies never meet).
// The walk only narrows the choice with a loose margin; each pair it gives is then compared as
// before: the box of the collider on a body (of the two, the one earlier in the table) grown by
// kClearMargin against the other's own box, then the layers, then the shapes. So the pairs found
// are those every box compared with every other would give, in an order that does not matter: the
// step's pairs are sorted, the contacts handed out in creation order.
void PhysicsWorld::FindContacts() {
    if (ObjectLayer::changeCount() != listedLayerChanges_) RelistLayers();
    touching_.clear();
    const size_t n = colliders_.size();
    if (sweepOrder_.size() != n) {
        // Colliders came or went: the slots still in use keep their places (a removal moves only
        // the last slot into the gap), the new ones go last.
        sweepListed_.assign(n, 0);
        size_t kept = 0;
        for (int slot : sweepOrder_)
            if (static_cast<size_t>(slot) < n) {
                sweepOrder_[kept++] = slot;
                sweepListed_[static_cast<size_t>(slot)] = 1;
            }
        sweepOrder_.resize(kept);
        for (size_t i = 0; i < n; ++i)
            if (!sweepListed_[i]) sweepOrder_.push_back(static_cast<int>(i));
    }
    sweep_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const auto slot = static_cast<size_t>(sweepOrder_[k]);
        const ShapeBox& box = boxes_[slot];
        SweepEntry e{box.minY, box.maxY, box.minX, box.maxX, static_cast<int>(slot), onBody_[slot] != 0};
        size_t at = k;
        for (; at > 0 && sweep_[at - 1].minY > e.minY; --at) sweep_[at] = sweep_[at - 1];
        sweep_[at] = e;
    }
    for (size_t k = 0; k < n; ++k) sweepOrder_[k] = sweep_[k].slot;

    auto look = [&](size_t i, size_t j) {  // i on a body; j later in the table when on one too
        const ColliderBinding& a = colliders_[i];
        ShapeBox reach = boxes_[i];
        reach.minX -= kClearMargin;
        reach.minY -= kClearMargin;
        reach.maxX += kClearMargin;
        reach.maxY += kClearMargin;
        if (!Meet(reach, boxes_[j])) return;
        const ColliderBinding& o = colliders_[j];
        if (!o.fixture || o.body == a.body) return;
        if (!LayersMeet(a.layer, o.layer)) return;
        if (!physics_detail::ShapesTouch(*a.fixture->GetShape(), a.body->GetTransform(), *o.fixture->GetShape(),
                                         o.body->GetTransform()))
            return;
        const Pair pair{std::min(a.shapeId, o.shapeId), std::max(a.shapeId, o.shapeId)};
        touching_.push_back(pair);
        if (!std::binary_search(touched_.begin(), touched_.end(), pair)) contacts_.Record(a.collider, o.collider);
    };
    // Far above kClearMargin and the rounding of a box's edges, far below the size of any shape.
    constexpr float kSlack = 1e-2f;
    auto near = [](const SweepEntry& x, const SweepEntry& y) {
        return x.minX <= y.maxX + kSlack && y.minX <= x.maxX + kSlack;
    };
    // Drops the boxes that end below `floor` (they reach nothing further up the list).
    auto prune = [&](std::vector<int>& held, float floor) {
        size_t kept = 0;
        for (int k : held)
            if (sweep_[static_cast<size_t>(k)].maxY >= floor) held[kept++] = k;
        held.resize(kept);
    };
    heldOnBodies_.clear();
    heldOthers_.clear();
    for (size_t k = 0; k < n; ++k) {
        const SweepEntry& e = sweep_[k];
        if (!(e.minY <= e.maxY)) continue;  // a collider without a shape
        const float floor = e.minY - kSlack;
        prune(heldOnBodies_, floor);
        const auto ej = static_cast<size_t>(e.slot);
        for (int h : heldOnBodies_) {
            const SweepEntry& m = sweep_[static_cast<size_t>(h)];
            if (!near(m, e)) continue;
            const auto mi = static_cast<size_t>(m.slot);
            if (e.onBody && ej < mi) look(ej, mi);
            else look(mi, ej);
        }
        if (e.onBody) {
            prune(heldOthers_, floor);
            for (int h : heldOthers_) {
                const SweepEntry& o = sweep_[static_cast<size_t>(h)];
                if (near(e, o)) look(ej, static_cast<size_t>(o.slot));
            }
            heldOnBodies_.push_back(static_cast<int>(k));
        } else {
            heldOthers_.push_back(static_cast<int>(k));
        }
    }
    std::sort(touching_.begin(), touching_.end());
    std::swap(touched_, touching_);
}

}  // namespace platform
