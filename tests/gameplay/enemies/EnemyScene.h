#pragma once
// The real stage scene with enemies placed by hand: the spawner's own turns are cancelled after the
// first frame (unless a test wants them), the chain stands still (speed 0) with its leader parked in
// a corner, out of every enemy's reach, until a test moves it. Enemies are built from their real
// templates and given stats directly.
#include "gameplay/StageScene.h"

#include "core/EventManager.h"
#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <vector>

namespace enemy_test {

using platform::GameObject;
using platform::Vector2;

inline constexpr Vector2 kParked{-9.f, -9.f};

struct EnemyStats {
    float health = 100.f;
    float damage = 10.f;
    float armor = 0.f;
    float timeAtk = 1.f;
};

class EnemyScene : public stage_test::StageScene {
protected:
    // The stage with the chain of `tail` parked; the spawner's turns are stopped.
    void OpenQuiet(std::vector<int> tail = {}, int stage = 0) {
        GameManager::stage = stage;
        Open({.tail = std::move(tail), .speed = 0.f});
        spawner()->CancelInvoke(SpawnEnemiesController::kSpawn);
        ParkChain(kParked);
    }
    // Every hero in a column going up from `at`.
    void ParkChain(Vector2 at) {
        for (int i = 0; i < count(); ++i) part(i).SetPosition({at.x, at.y + 1.25f * static_cast<float>(i)});
    }

    SpawnEnemiesController* spawner() const {
        return harness->engine().FindObjectOfType<SpawnEnemiesController>();
    }

    // A single enemy (or head) of kind `id` at `at`, with stats.
    EnemiesController* Make(int id, Vector2 at, EnemyStats s = {}, bool head = true) {
        std::string path = head ? EnemyTemplates::HeadPath(id) : EnemyTemplates::TailPath(id);
        GameObject* o = EnemyTemplates::Instance(path, platform::Vector3{at.x, at.y, 0.f});
        EXPECT_NE(o, nullptr) << path;
        if (!o) return nullptr;
        auto* e = o->GetComponent<EnemiesController>();
        e->SetData(s.health, s.damage, s.armor, s.timeAtk, 0.f, 0.f);
        return e;
    }
    // A chain as the spawner builds it: the head at `at`, each member 1.4 above the one before.
    std::vector<EnemiesController*> MakeChain(std::vector<int> ids, Vector2 at, EnemyStats s = {}) {
        std::vector<EnemiesController*> chain{Make(ids[0], at, s)};
        MovementEnemies* movement = chain[0]->GetComponent<MovementEnemies>();
        for (size_t i = 1; i < ids.size(); ++i) {
            Vector2 p{at.x, at.y + 1.4f * static_cast<float>(i)};
            EnemiesController* tail = Make(ids[i], p, s, false);
            tail->SetMovementEnemies(movement);
            movement->listPart.emplace_back(tail->movePart.get());
            chain.push_back(tail);
        }
        movement->CalculatorSpeed();
        return chain;
    }
    // Steps past the fade-in, so the enemy can be touched, hit and is harmful.
    void PastFadeIn() { StepSeconds(3.1f); }
};

// Counts "EnemiesKiller" and remembers whose object each one named.
struct EnemyKills {
    std::vector<const GameObject*> dead;
    void OnKill(const EventParam& p) { dead.push_back(p.data.holder()); }
    EnemyKills() { EventManager::RegisterListener(Events::EnemiesKiller, this, &EnemyKills::OnKill); }
    ~EnemyKills() { EventManager::RemoveListener(Events::EnemiesKiller, this, &EnemyKills::OnKill); }
};

}  // namespace enemy_test
