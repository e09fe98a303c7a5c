/*
 * Registers, while the program loads, a scene that builds the ordinary stage and adds one
 * component to it. On start that component cancels the spawner's call, lifts the Ready pause,
 * zeroes the speed and sets out the targets. It then schedules a single skill request, which looks
 * the chain up again when it fires.
 */
#include "gameplay/heroes/SkillShowcase.h"

#include "core/GameManager.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SpawnEnemiesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/GamePlayScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"

namespace {

constexpr float kEnemyHealth = 400.f;
constexpr float kRowBelow = 2.6f;
constexpr float kRowSpacing = 1.3f;
constexpr int kRowLength = 6;

const bool registered = [] {
    platform::SceneManager::Register(SkillShowcase::kSceneName, [] {
        GamePlayScene::Build();
        platform::GameObject::Create("SkillShowcase")->AddComponent<SkillShowcase>();
    });
    return true;
}();

}  // namespace

void SkillShowcase::Start() {
    if (auto* spawner = platform::Engine::Current().FindObjectOfType<SpawnEnemiesController>())
        spawner->CancelInvoke(SpawnEnemiesController::kSpawn);
    platform::Pause::Release(platform::PauseReason::Ready);  // the showcase runs at once
    GameManager::speed = 0.f;
    PlaceEnemies();
    Invoke("Skill", kSkillAt, [] {
        if (auto* swipe = platform::Engine::Current().FindObjectOfType<SwipeHeroes>()) swipe->OnclickSkill();
    });
}

// The row is placed relative to the leader, so the chain must have spawned its leader by now
// (SwipeHeroes::Start does that); without one, no enemies appear.
void SkillShowcase::PlaceEnemies() {
    auto* swipe = platform::Engine::Current().FindObjectOfType<SwipeHeroes>();
    MovePart* leader = swipe ? swipe->Leader() : nullptr;
    if (!leader) return;
    platform::Vector2 at = leader->position();
    for (int i = 0; i < kRowLength; ++i) {
        // Centres the row on the leader: the offsets run from -2.5 to 2.5 spacings, so the outer
        // enemies stand 3.25 to either side.
        float x = at.x + (static_cast<float>(i) - (kRowLength - 1) * 0.5f) * kRowSpacing;
        platform::GameObject* o =
            EnemyTemplates::Instance(EnemyTemplates::HeadPath(0), {x, at.y - kRowBelow, 0.f});
        auto* enemy = o ? o->GetComponent<EnemiesController>() : nullptr;
        if (!enemy) continue;
        enemy->SetData(kEnemyHealth, 0.f, 0.f, 1.f, 0.f, 0.f);
        if (auto* movement = o->GetComponent<MovementEnemies>()) movement->isIdle = true;
    }
}
