// The enemies' resource templates: "Enemies/Monster_" + kind name (a single enemy or a chain's
// head), "EnemiesTail/Tail_" + kind name (a member behind a head) for the nine kinds,
// "Enemies/Monster_Tutorial" (the training dummy), the kinds' projectiles ("EnemiesBullet/…"),
// their strikes, the heal, the witch-fire burst, the freeze look and the web on a slowed hero.
//
// An enemy object (tag and physics layer "Enemy") is built as:
//   root       MovePart, the kind's EnemiesController, on a head MovementEnemies (its list of parts
//              holding the head's own MovePart), a trigger box of 0.9 × 0.9
//   child 0    "Graphic": SkeletonAnimation ("SkeletonEnemy/<Name>") and GraphicController
//   child 1    "HpBar": BarHpController over the head; its "Bar" (track and fill) shows after a hit
//
// The configured values of each kind are in kKinds below; docs/BALANCE.md says why they are what
// they are. A projectile is a sprite with a small trigger circle and a Rigidbody2D (mass 1, so a
// push of force F gives F × 0.02 units per second) on the layer "Default", so that no search of
// either side ever finds it.
#include "gameplay/common/BarHpController.h"
#include "gameplay/common/FlashEffect.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/common/PulseEffect.h"
#include "gameplay/common/RiseFadeEffect.h"
#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/EnemyBurst.h"
#include "gameplay/enemies/EnemyTemplates.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/enemies/SkeletonArcher.h"
#include "gameplay/enemies/SkeletonLancer.h"
#include "gameplay/enemies/SkeletonWarrior.h"
#include "gameplay/enemies/SlimeTree.h"
#include "gameplay/enemies/SlimeWitch.h"
#include "gameplay/enemies/SpiderSlow.h"
#include "gameplay/enemies/WitchHealing.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>

using platform::GameObject;
using platform::Vector2;

namespace {

// Drawing order of the world (sorting orders; the map lies at -100, characters at 0).
constexpr int kSortCharacters = 0;
constexpr int kSortProjectiles = 4;
constexpr int kSortFreeze = 5;
constexpr int kSortStrike = 6;

constexpr float kEnemyBox = 0.9f;
constexpr float kEnemyHeight = 1.45f;
constexpr float kBarHeightAbove = 0.8f;
constexpr float kBarWidth = 0.85f;
constexpr float kBarHeight = 0.11f;
constexpr BarHpController::Shape kBar{.heightAbove = kBarHeightAbove, .width = kBarWidth, .height = kBarHeight};

// Projectile, strike, heal and burst templates.
constexpr const char* kSeed = "EnemiesBullet/Seed";
constexpr const char* kSkullBolt = "EnemiesBullet/SkullBolt";
constexpr const char* kWebBall = "EnemiesBullet/WebBall";
constexpr const char* kArrowEnemy = "EnemiesBullet/ArrowEnemy";
constexpr const char* kStrikeWarrior = "EffectGamePlay/Effect_StrikeSkeleton";
constexpr const char* kStrikeLancer = "EffectGamePlay/Effect_StrikeLance";
constexpr const char* kHealEnemy = "EffectGamePlay/Effect_HealEnemy";
constexpr const char* kWitchFire = "EffectGamePlay/Effect_WitchFire";

struct Kind {
    const char* name;
    EnemiesController* (*add)(GameObject&);
    float speed;       // units per second (the chain walks at the average of its members)
    float radius;      // the attack circle (or, ahead, the cast's width)
    float distance;    // how far the forward cast reaches
    bool isAtk;
    bool isAtkFront;
    bool noAtkAfter;
    bool isHealing;
    bool isIdle;       // a head of this kind stands and only turns
    const char* effAttack;
};

template <class T> EnemiesController* Add(GameObject& o) { return o.AddComponent<T>(); }

// By kind id.
constexpr Kind kKinds[] = {
    {"SlimeWarrior", Add<EnemiesController>, 1.7f, 0.8f, 0.f, false, false, false, false, false, ""},
    {"SlimeEvil", Add<EnemiesController>, 2.4f, 0.8f, 0.f, false, false, false, false, false, ""},
    {"SlimeTree", Add<SlimeTree>, 1.0f, 4.5f, 0.f, true, false, false, false, true, kSeed},
    {"SlimeWitch", Add<SlimeWitch>, 1.4f, 4.5f, 0.f, true, false, false, false, false, kSkullBolt},
    {"SpiderSlow", Add<SpiderSlow>, 2.6f, 4.f, 0.f, true, false, false, false, false, kWebBall},
    {"SkeletonWarrior", Add<SkeletonWarrior>, 1.8f, 1.6f, 0.f, true, false, true, false, false, kStrikeWarrior},
    {"WitchHealing", Add<WitchHealing>, 1.2f, 4.f, 0.f, true, false, false, true, false, kHealEnemy},
    {"SkeletonLancer", Add<SkeletonLancer>, 1.5f, 0.6f, 2.5f, true, true, false, false, false, kStrikeLancer},
    {"SkeletonArcher", Add<SkeletonArcher>, 1.3f, 0.6f, 8.f, true, true, false, false, false, kArrowEnemy},
};

// The parts every enemy has; returns its controller, added by `add`.
EnemiesController* BuildEnemy(GameObject& root, const std::string& art, EnemiesController* (*add)(GameObject&),
                              bool isHead) {
    root.tag = "Enemy";
    root.layer = platform::LayerMask::NameToLayer("Enemy");

    GameObject* graphic = GameObject::Create("Graphic", &root.transform());
    auto* skeleton = graphic->AddComponent<platform::SkeletonAnimation>();
    skeleton->SetSkeletonData("SkeletonEnemy/" + art);
    skeleton->height = kEnemyHeight;
    skeleton->sortingOrder = kSortCharacters;
    auto* look = graphic->AddComponent<GraphicController>();
    look->skeleton = skeleton;
    // Drawn at the fade-in's first alpha from the start: the fade begins only in the enemy's first
    // frame, and the frame it is created in must not show it solid for an instant.
    skeleton->color.a = look->numberBlur;
    BarHpController* bar = BarHpController::Build(root, kBar);

    auto* part = root.AddComponent<MovePart>();
    part->teamID = MovePart::kTeamEnemy;
    part->dirTrust = Direction::Down;
    part->graphicCon = look;
    EnemiesController* enemy = add(root);
    enemy->isHead = isHead;
    enemy->barHp = bar;
    if (isHead) {
        auto* movement = root.AddComponent<MovementEnemies>();
        movement->listPart = {part};
    }
    auto* box = root.AddComponent<platform::BoxCollider2D>();
    box->SetSize({kEnemyBox, kEnemyBox});
    box->isTrigger = true;
    return enemy;
}

void BuildKind(GameObject& root, int id, bool isHead) {
    const Kind& kind = kKinds[id];
    EnemiesController* enemy = BuildEnemy(root, kind.name, kind.add, isHead);
    enemy->idEnemy = id;
    enemy->speed = kind.speed;
    enemy->radius = kind.radius;
    enemy->distance = kind.distance;
    enemy->isAtk = kind.isAtk;
    enemy->isAtkFront = kind.isAtkFront;
    enemy->noAtkAfter = kind.noAtkAfter;
    enemy->isHealing = kind.isHealing;
    enemy->effAttack = kind.effAttack;
    if (auto* movement = root.GetComponent<MovementEnemies>()) movement->isIdle = kind.isIdle;
}

constexpr const char* kTutorialArt = "Tutorial";

// The tutorial's training dummy: it stands, turns, never attacks and gets no stats (health 0, so
// the first hit that reaches it ends it).
void BuildTutorial(GameObject& root) {
    EnemiesController* enemy = BuildEnemy(root, kTutorialArt, Add<EnemiesController>, true);
    enemy->speed = 0.f;
    root.GetComponent<MovementEnemies>()->isIdle = true;
}

struct Shot {
    const char* path;
    const char* art;
    Vector2 size;      // world units
    float radius;      // the trigger circle
    float drag;
    bool isExplode;
    bool isSlow;
    bool isDestroy;
    const char* eff;
};

constexpr Shot kShots[] = {
    // The seed: a plain shot, gone at the first hero.
    {kSeed, "Bullet/Seed", {0.55f, 0.55f}, 0.2f, 0.f, false, false, true, ""},
    // The witch-fire bolt: slows in flight and bursts at the first hero or where its flight ends.
    {kSkullBolt, "Bullet/SkullBolt", {0.6f, 0.6f}, 0.22f, 1.2f, true, false, true, kWitchFire},
    // The web: slows the chain, no damage.
    {kWebBall, "Bullet/WebBall", {0.6f, 0.6f}, 0.24f, 0.f, false, true, true, ""},
    // The arrow: fast, and it flies on through the chain, striking every hero on its way.
    {kArrowEnemy, "Bullet/ArrowEnemy", {0.8f, 0.4f}, 0.16f, 0.f, false, false, false, ""},
};

void BuildShot(GameObject& root, const Shot& shot) {
    auto* sprite = root.AddComponent<platform::SpriteRenderer>(shot.art);
    sprite->size = shot.size;
    sprite->sortingOrder = kSortProjectiles;
    auto* circle = root.AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(shot.radius);
    circle->isTrigger = true;
    auto* body = root.AddComponent<platform::Rigidbody2D>();
    body->mass = 1.f;
    body->linearDrag = shot.drag;
    auto* bullet = root.AddComponent<BulletEnemiesController>();
    bullet->isExplode = shot.isExplode;
    bullet->isSlow = shot.isSlow;
    bullet->isDestroy = shot.isDestroy;
    bullet->Eff = shot.eff;
}

platform::SpriteRenderer* EffectSprite(GameObject& root, const char* art, Vector2 size, int order) {
    auto* sprite = root.AddComponent<platform::SpriteRenderer>(art);
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

// What an enemy draws and creates, for the stage's loading to prepare (see PreparedArt).
void DeclareEnemy(const std::string& path, const std::string& art, const char* effAttack) {
    platform::PreparedArt pictures;
    pictures.Character("SkeletonEnemy/" + art, "", kEnemyHeight);
    BarHpController::AddArt(kBar, pictures);
    std::vector<platform::PreparedArt::Spawn> creates{{EnemiesController::kEffectFreeze}};
    if (*effAttack) creates.push_back({effAttack});
    platform::PreparedArt::Declare(path, std::move(pictures), std::move(creates));
}

bool RegisterEnemies() {
    for (int id = 0; id < static_cast<int>(std::size(kKinds)); ++id) {
        platform::Resources::Register(EnemyTemplates::HeadPath(id), [id](GameObject& root) { BuildKind(root, id, true); });
        platform::Resources::Register(EnemyTemplates::TailPath(id), [id](GameObject& root) { BuildKind(root, id, false); });
        DeclareEnemy(EnemyTemplates::HeadPath(id), kKinds[id].name, kKinds[id].effAttack);
        DeclareEnemy(EnemyTemplates::TailPath(id), kKinds[id].name, kKinds[id].effAttack);
    }
    platform::Resources::Register(EnemyTemplates::kTutorial, BuildTutorial);
    DeclareEnemy(EnemyTemplates::kTutorial, kTutorialArt, "");
    return true;
}

// The effects' pictures, sizes and pops (a FlashEffect grows from `from` to full size).
constexpr const char* kWarriorSlashArt = "EffectGamePlay/Effect_Slash";
constexpr Vector2 kWarriorSlash{1.9f, 1.9f};
constexpr const char* kLanceArt = "Bullet/Lance";
constexpr Vector2 kLance{1.8f, 0.9f};
constexpr const char* kSparkArt = "EffectGamePlay/Effect_Spark";
constexpr Vector2 kSpark{0.5f, 0.5f};
constexpr float kLancerFrom = 0.8f;
constexpr const char* kHealArt = "EffectGamePlay/Effect_Heal";
constexpr Vector2 kHeal{1.6f, 1.6f};
constexpr const char* kWitchFireArt = "EffectGamePlay/Effect_WitchFire";
constexpr Vector2 kWitchFireSize{2.2f, 2.2f};
constexpr float kWitchFireFrom = 0.4f;
constexpr Vector2 kFreeze{1.7f, 1.7f};
constexpr Vector2 kWeb{1.5f, 1.5f};
constexpr float kWebFrom = 0.9f;

// What each effect draws and creates, for the stage's loading to prepare (see PreparedArt).
void DeclareEffectArt() {
    using platform::PreparedArt;
    for (const Shot& shot : kShots) {
        PreparedArt art;
        art.Still(shot.art, shot.size);
        std::vector<PreparedArt::Spawn> creates;
        if (*shot.eff) creates.push_back({shot.eff});
        // A web that reaches a hero leaves the web on it.
        if (shot.isSlow) creates.push_back({SwipeHeroes::kEffectSpiderSlow});
        PreparedArt::Declare(shot.path, std::move(art), std::move(creates));
    }
    PreparedArt slash, lancer, heal, fire, freeze, web;
    slash.Pop(kWarriorSlashArt, kWarriorSlash, FlashEffect::kStartScale, FlashEffect::kEndScale);
    lancer.Pop(kLanceArt, kLance, kLancerFrom, FlashEffect::kEndScale);
    lancer.Pop(kSparkArt, kSpark, kLancerFrom, FlashEffect::kEndScale);
    heal.Still(kHealArt, kHeal);
    fire.Pop(kWitchFireArt, kWitchFireSize, kWitchFireFrom, FlashEffect::kEndScale);
    freeze.Still(EnemiesController::kEffectFreeze, kFreeze);
    web.Pop(SwipeHeroes::kEffectSpiderSlow, kWeb, kWebFrom, FlashEffect::kEndScale);
    PreparedArt::Declare(kStrikeWarrior, std::move(slash));
    PreparedArt::Declare(kStrikeLancer, std::move(lancer));
    PreparedArt::Declare(kHealEnemy, std::move(heal));
    PreparedArt::Declare(kWitchFire, std::move(fire));
    PreparedArt::Declare(EnemiesController::kEffectFreeze, std::move(freeze));
    PreparedArt::Declare(SwipeHeroes::kEffectSpiderSlow, std::move(web));
}

bool RegisterEffects() {
    for (const Shot& shot : kShots)
        platform::Resources::Register(shot.path, [&shot](GameObject& root) { BuildShot(root, shot); });
    // The warrior's slash (the art points up; the warrior turns it) and the lancer's thrust (the
    // spearhead points right, along the facing), both centred on the striker.
    platform::Resources::Register(kStrikeWarrior, [](GameObject& root) {
        EffectSprite(root, kWarriorSlashArt, kWarriorSlash, kSortStrike);
        auto* flash = root.AddComponent<FlashEffect>();
        flash->lifetime = 0.28f;
    });
    platform::Resources::Register(kStrikeLancer, [](GameObject& root) {
        GameObject* head = GameObject::Create("Lance", &root.transform());
        head->transform().SetLocalPosition({1.1f, 0.f, 0.f});
        EffectSprite(*head, kLanceArt, kLance, kSortStrike);
        EffectSprite(root, kSparkArt, kSpark, kSortStrike);
        auto* flash = root.AddComponent<FlashEffect>();
        flash->lifetime = 0.3f;
        flash->startScale = kLancerFrom;
    });
    platform::Resources::Register(kHealEnemy, [](GameObject& root) {
        EffectSprite(root, kHealArt, kHeal, kSortStrike);
        auto* rise = root.AddComponent<RiseFadeEffect>();
        rise->rise = 0.5f;
        rise->lifetime = 0.9f;
    });
    platform::Resources::Register(kWitchFire, [](GameObject& root) {
        EffectSprite(root, kWitchFireArt, kWitchFireSize, kSortStrike);
        auto* burst = root.AddComponent<EnemyBurst>();
        burst->radius = 1.1f;
        auto* flash = root.AddComponent<FlashEffect>();
        flash->lifetime = 0.45f;
        flash->startScale = kWitchFireFrom;
    });
    // The freeze look stays until the enemy ends it; the web on a slowed hero goes by itself.
    platform::Resources::Register(EnemiesController::kEffectFreeze, [](GameObject& root) {
        auto* sprite = EffectSprite(root, EnemiesController::kEffectFreeze, kFreeze, kSortFreeze);
        sprite->color.a = 0.9f;
    });
    platform::Resources::Register(SwipeHeroes::kEffectSpiderSlow, [](GameObject& root) {
        EffectSprite(root, SwipeHeroes::kEffectSpiderSlow, kWeb, kSortFreeze);
        auto* flash = root.AddComponent<FlashEffect>();
        flash->lifetime = 2.f;
        flash->startScale = kWebFrom;
    });
    DeclareEffectArt();
    return true;
}

const bool registeredEnemies = RegisterEnemies();
const bool registeredEffects = RegisterEffects();

}  // namespace
