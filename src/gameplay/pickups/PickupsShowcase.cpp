/*
 * Registers a development scene and fills it with enemies and drops placed around the chain's
 * leader. The scene is built on the normal gameplay scene; Start then stops the spawner, releases
 * the ready pause, sets the game speed to 0 and places everything. Timed calls afterwards send the
 * power-up events directly, without any item being touched.
 */
#include "gameplay/pickups/PickupsShowcase.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kEnemyHealth = 4000.f;

// Initialising this constant is what registers the scene; its value only gives the lambda
// something to return. GamePlayScene::Build runs first, so the stage's objects exist when Start
// searches for them.
const bool registered = [] {
    platform::SceneManager::Register(PickupsShowcase::kSceneName, [] {
        GamePlayScene::Build();
        platform::GameObject::Create("PickupsShowcase")->AddComponent<PickupsShowcase>();
    });
    return true;
}();

SwipeHeroes* Chain() { return platform::Engine::Current().FindObjectOfType<SwipeHeroes>(); }

// Without a chain or a leader this is the origin, and the enemies and drops are then laid out
// around that point.
Vector2 LeaderAt() {
    SwipeHeroes* swipe = Chain();
    MovePart* leader = swipe ? swipe->Leader() : nullptr;
    return leader ? leader->position() : Vector2{};
}

}  // namespace

void PickupsShowcase::Start() {
    if (auto* spawner = platform::Engine::Current().FindObjectOfType<SpawnEnemiesController>())
        spawner->CancelInvoke(SpawnEnemiesController::kSpawn);
    platform::Pause::Release(platform::PauseReason::Ready);  // the showcase runs at once
    GameManager::speed = 0.f;
    PlaceEnemies();
    PlaceDrops();
    Invoke("PowerUps", kPowerUpsAt, [] {
        EventManager::TriggerEvent(Events::FreezeAllEnemies);
        EventManager::TriggerEvent(Events::BuffAtkSpeed);
    });
    Invoke("Magnet", kMagnetAt, [] { EventManager::TriggerEvent(Events::Magnet); });
    // The leader is looked up when the timer fires, not when it is set, so no pointer is held in
    // between; with no leader no bomb goes off.
    Invoke("Bomb", kBombAt, [] {
        if (SwipeHeroes* swipe = Chain())
            if (MovePart* leader = swipe->Leader()) EventManager::TriggerEvent(Events::BombExplode, &leader->gameObject());
    });
}

void PickupsShowcase::PlaceEnemies() {
    const Vector2 at = LeaderAt();
    // Gives null when the template yields no object or the object has no EnemiesController, so
    // each caller tests the result.
    auto make = [](int kind, Vector2 p, bool head) {
        std::string path = head ? EnemyTemplates::HeadPath(kind) : EnemyTemplates::TailPath(kind);
        platform::GameObject* o = EnemyTemplates::Instance(path, Vector3{p.x, p.y, 0.f});
        auto* enemy = o ? o->GetComponent<EnemiesController>() : nullptr;
        if (enemy) enemy->SetData(kEnemyHealth, 0.f, 0.f, 1.f, 0.f, 0.f);
        return enemy;
    };
    // Inside this method the name hides the Chain() function above. The first kind is the head,
    // the other two are its tail.
    struct Chain {
        Vector2 offset;
        int kinds[3];
    };
    const Chain chains[] = {{{-4.2f, -2.6f}, {5, 0, 1}}, {{4.2f, 1.4f}, {2, 3, 4}}};
    for (const Chain& c : chains) {
        EnemiesController* head = make(c.kinds[0], at + c.offset, true);
        if (!head) continue;
        MovementEnemies* movement = head->GetComponent<MovementEnemies>();
        if (!movement) continue;
        movement->isIdle = true;
        for (int i = 1; i < 3; ++i) {
            // Each tail stands 1.4 higher than the one before: with the head at offset y -2.6, the
            // tails are at -1.2 and 0.2.
            EnemiesController* tail = make(c.kinds[i], at + c.offset + Vector2{0.f, 1.4f * static_cast<float>(i)}, false);
            if (!tail) continue;
            // The link goes both ways: the tail gets the head's movement, and the movement lists
            // the tail's part.
            tail->SetMovementEnemies(movement);
            movement->listPart.emplace_back(tail->movePart.get());
        }
        // Called after the loop, when listPart already holds the tails that could be made.
        movement->CalculatorSpeed();
    }
    for (Vector2 offset : {Vector2{2.4f, -3.1f}, Vector2{-2.2f, 3.4f}})
        if (EnemiesController* single = make(7, at + offset, true))
            if (auto* movement = single->GetComponent<MovementEnemies>()) movement->isIdle = true;
}

void PickupsShowcase::PlaceDrops() {
    auto* drops = platform::Engine::Current().FindObjectOfType<DropGamePlayController>();
    if (!drops) return;
    const Vector2 at = LeaderAt();
    auto drop = [&](const std::string& path, Vector2 offset) {
        drops->InstanceItemDrop(path, Vector3{at.x + offset.x, at.y + offset.y, 0.f}, false);
    };
    const Vector2 coins[] = {{-1.6f, -1.2f}, {1.7f, -0.6f}, {-3.0f, 0.6f}, {3.1f, -1.9f}, {0.9f, 2.6f},
                             {-0.7f, -3.6f}, {2.6f, 3.5f},  {-3.6f, -4.6f}, {4.4f, -4.2f}, {-1.3f, 5.4f}};
    // The five-coin test comes first. Indexes 3 and 7 become five-coin pieces, 4 and 9 ten-coin
    // pieces, and the other six single coins.
    for (size_t i = 0; i < std::size(coins); ++i)
        drop(i % 4 == 3 ? drops->Coin5Drop : i % 5 == 4 ? drops->Coin10Drop : drops->CoinDrop, coins[i]);
    drop(drops->ShieldDrop, {-3.3f, -6.2f});
    drop(drops->HpDrop, {3.4f, -6.0f});
    drop(drops->TreasuresDrop, {0.2f, -7.0f});
    drop(drops->FreezeDrop, {-4.6f, 4.6f});
    drop(drops->BombDrop, {4.7f, 5.2f});
    // Both fields are set before the hero food is made, so they are in place during that call.
    drops->randomHr = 8;
    drops->isHaveHero = true;
    drops->InstanceItemDrop(drops->HeroFoodDrop, Vector3{at.x - 0.4f, at.y - 5.6f, 0.f}, true);
}
