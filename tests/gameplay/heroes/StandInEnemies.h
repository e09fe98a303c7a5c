#pragma once
// Stand-in enemies for the heroes' strike tests: fighters on the physics layer "Enemy", tagged
// "Enemy", listed in GameManager::AllEnemies, with the plainest damage intake (the hit less the
// armour, truncated). Every hit they take is recorded. A killed one leaves the list and is destroyed.
#include "core/GameManager.h"
#include "gameplay/common/Fighter.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace stage_test {

class StandInEnemy : public Fighter {
public:
    float health = 1000.f;
    float armor = 0.f;
    bool dead = false;
    std::vector<float> hits;  // each hit as dealt, before armour

    float Taken() const {
        float sum = 0.f;
        for (float h : hits) sum += std::trunc(h - armor);
        return sum;
    }
    void TakeHit(float damage) override {
        if (dead) return;
        hits.push_back(damage);
        health -= std::trunc(damage - armor);
        if (health <= 0.f) Die();
    }
    void Heal(int amount, bool) override { health += static_cast<float>(amount); }
    bool IsAlive() const override { return !dead; }
    void Die() override {
        if (dead) return;
        dead = true;
        auto& all = GameManager::AllEnemies;
        all.erase(std::remove(all.begin(), all.end(), &gameObject()), all.end());
        platform::Destroy(&gameObject());
    }
};

inline StandInEnemy* MakeStandIn(platform::Vector2 at, float health = 1000.f) {
    platform::GameObject* o = platform::GameObject::Create("Enemy");
    o->tag = "Enemy";
    o->layer = platform::LayerMask::NameToLayer("Enemy");
    o->transform().SetPosition({at.x, at.y, 0.f});
    auto* enemy = o->AddComponent<StandInEnemy>();
    enemy->health = health;
    auto* circle = o->AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(0.4f);
    circle->isTrigger = true;
    GameManager::AllEnemies.emplace_back(o);
    return enemy;
}

}  // namespace stage_test
