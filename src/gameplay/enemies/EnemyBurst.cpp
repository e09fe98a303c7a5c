/*
 * Deals the burst's damage once, in Start, to the living heroes found in a circle, so damage must
 * be set before Start runs.
 */
#include "gameplay/enemies/EnemyBurst.h"

#include "gameplay/common/Fighter.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

void EnemyBurst::Start() {
    static const int heroMask = platform::LayerMask::GetMask({"Hero"});
    platform::Physics2D::OverlapCircleAll(transform().position(), radius, found_, heroMask);
    for (platform::Collider2D* c : found_)
        if (auto* hero = c->gameObject().GetComponent<Fighter>(); hero && hero->IsAlive()) hero->TakeHit(damage);
}
