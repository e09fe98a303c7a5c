// The heroes' strike templates: projectiles ("HeroesBullet/…"), blasts ("HeroesBlast/…") and the
// strike and skill effects that hang on a hero ("EffectGamePlay/Effect_…"). Every one of them
// ends by itself: a projectile at its first hit, its burst or the end of its life; a blast and an
// effect after its short pop-and-fade (FlashEffect).
//
// Sizes are world units (a hero is 1.6 tall). The art of a projectile points right and is turned to
// its aim; a slash's art swings over its top (the hero turns it by the angle − 90°); see
// docs/ART-EFFECTS.md.
#include "gameplay/common/FlashEffect.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/HitTargetController.h"
#include "gameplay/heroes/StrikeTemplates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

using platform::GameObject;
using platform::Vector2;

namespace {

constexpr int kSortStrike = 7;   // above the characters and the heal sparkles
constexpr int kSortShot = 8;
constexpr int kSortBlast = 4;    // under the shield bubble, over the characters' feet
constexpr int kSortAura = 3;

platform::SpriteRenderer* Picture(GameObject& root, const char* art, Vector2 size, int order) {
    auto* sprite = root.AddComponent<platform::SpriteRenderer>(art);
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

FlashEffect* Flash(GameObject& root, float lifetime, float from, float to) {
    auto* flash = root.AddComponent<FlashEffect>();
    flash->lifetime = lifetime;
    flash->startScale = from;
    flash->endScale = to;
    return flash;
}

struct Shot {
    const char* path;
    const char* art;
    Vector2 size;
    float radius;      // the trigger circle
    float duration;    // life of a shot that does not burst
    bool isExplode;
    bool isDestroy;
    const char* eff;
};

constexpr Shot kShots[] = {
    // Kai's arrow: gone at the first enemy.
    {StrikeTemplates::kArrow, "Bullet/Arrow", {0.8f, 0.4f}, 0.16f, 1.2f, false, true, ""},
    // Kai's skill arrow: bigger, and it flies on through every enemy on its way.
    {StrikeTemplates::kArrowSkill, "Bullet/Arrow", {1.4f, 0.7f}, 0.3f, 1.2f, false, false, ""},
    // Trent's round (his kind also ends it 0.8 s after the shot).
    {StrikeTemplates::kBullet, "Bullet/Bullet", {0.6f, 0.3f}, 0.14f, 0.8f, false, true, ""},
    // Yoi's spell spark.
    {StrikeTemplates::kOrbCyan, "Bullet/OrbCyan", {0.6f, 0.6f}, 0.22f, 1.5f, false, true, ""},
    // Hawk's thrown axe: it cleaves through a row (his kind ends it 0.5 s after the throw).
    {StrikeTemplates::kAxe, "Bullet/Axe", {0.9f, 0.9f}, 0.4f, 0.5f, false, false, ""},
    // The lobs: they burst at their point or on the first enemy they touch.
    {StrikeTemplates::kOrb, "Bullet/Orb", {0.6f, 0.6f}, 0.22f, 0.f, true, true, StrikeTemplates::kBlastSemu},
    {StrikeTemplates::kBomb, "Bullet/BombLit", {0.6f, 0.6f}, 0.24f, 0.f, true, true, StrikeTemplates::kBlastBomb},
    {StrikeTemplates::kBombBig, "Bullet/BombLit", {0.85f, 0.85f}, 0.32f, 0.f, true, true,
     StrikeTemplates::kBlastBombBig},
};

void BuildShot(GameObject& root, const Shot& shot) {
    Picture(root, shot.art, shot.size, kSortShot);
    auto* circle = root.AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(shot.radius);
    circle->isTrigger = true;
    auto* body = root.AddComponent<platform::Rigidbody2D>();
    body->mass = 1.f;
    body->linearDrag = 0.f;
    auto* bullet = root.AddComponent<BulletController>();
    bullet->duration = shot.duration;
    bullet->isExplode = shot.isExplode;
    bullet->isDestroy = shot.isDestroy;
    bullet->Eff = shot.eff;
}

struct Blast {
    const char* path;
    const char* art;
    float lifetime;
    bool isShare;
};

constexpr Blast kBlasts[] = {
    {StrikeTemplates::kBlastSemu, "EffectGamePlay/Effect_Blast", 0.45f, false},
    {StrikeTemplates::kBlastBomb, "EffectGamePlay/Effect_Bomb", 0.5f, false},
    {StrikeTemplates::kBlastBombBig, "EffectGamePlay/Effect_Bomb", 0.55f, false},
    {StrikeTemplates::kBlastTaz, "EffectGamePlay/Effect_Bomb", 0.7f, false},
    {StrikeTemplates::kBlastYoi, "EffectGamePlay/Effect_BlastCyan", 0.5f, false},
    {StrikeTemplates::kBlastLeoka, "EffectGamePlay/Effect_Whirl", 0.6f, false},
    {StrikeTemplates::kBlastHelena, "EffectGamePlay/Effect_Holy", 0.5f, false},
};

constexpr float kBlastFrom = 0.35f;  // a blast pops out from this much of its size

// The picture is sized to the blast's diameter when it strikes, so it shows what it hits.
void BuildBlast(GameObject& root, const Blast& blast) {
    Picture(root, blast.art, {1.f, 1.f}, kSortBlast);
    auto* hit = root.AddComponent<EffectHitTargetController>();
    hit->isShare = blast.isShare;
    hit->fitToRadius = true;
    Flash(root, blast.lifetime, kBlastFrom, 1.f);
}

struct Strike {
    const char* path;
    const char* art;
    Vector2 size;
    int order;
    float lifetime;
    float from;
    float to;
};

constexpr Strike kStrikes[] = {
    {StrikeTemplates::kSlash, "EffectGamePlay/Effect_Slash", {2.2f, 2.2f}, kSortStrike, 0.25f, 0.6f, 1.f},
    {StrikeTemplates::kSlashBig, "EffectGamePlay/Effect_SlashBig", {2.8f, 2.8f}, kSortStrike, 0.3f, 0.6f, 1.f},
    {StrikeTemplates::kThrust, "EffectGamePlay/Effect_Thrust", {2.4f, 1.2f}, kSortStrike, 0.2f, 0.7f, 1.f},
    {StrikeTemplates::kSkillSemu, "EffectGamePlay/Effect_Lightning", {1.4f, 2.8f}, kSortStrike, 0.4f, 0.8f, 1.f},
    {"EffectGamePlay/Effect_Skill_Ahelaza1", "EffectGamePlay/Effect_Skill_Ahelaza1", {2.2f, 2.2f}, kSortAura, 1.4f,
     0.7f, 1.05f},
    {"EffectGamePlay/Effect_Skill_Ahelaza2", "EffectGamePlay/Effect_Skill_Ahelaza2", {2.6f, 2.6f}, kSortStrike, 0.6f,
     0.3f, 1.2f},
    {"EffectGamePlay/Effect_Skill_Trent", "EffectGamePlay/Effect_Skill_Trent", {2.2f, 2.2f}, kSortStrike, 1.0f, 0.6f,
     1.f},
};

void BuildStrike(GameObject& root, const Strike& strike) {
    Picture(root, strike.art, strike.size, strike.order);
    root.AddComponent<HitTargetController>();
    Flash(root, strike.lifetime, strike.from, strike.to);
}

// Poet's flurry: three thrusts fanned out ahead of him; the middle one lasts longest and takes the
// other two with it.
constexpr const char* kFlurryArt = "EffectGamePlay/Effect_Thrust";
constexpr Vector2 kFlurryMiddle{2.6f, 1.3f};
constexpr float kFlurryMiddleFrom = 0.6f;
constexpr float kFlurryMiddleTo = 1.1f;
constexpr Vector2 kFlurrySide{2.2f, 1.1f};
constexpr float kFlurrySideFrom = 0.4f;

void BuildFlurry(GameObject& root) {
    Picture(root, kFlurryArt, kFlurryMiddle, kSortStrike);
    root.AddComponent<HitTargetController>();
    Flash(root, 0.4f, kFlurryMiddleFrom, kFlurryMiddleTo);
    for (float side : {0.4f, -0.4f}) {
        GameObject* thrust = GameObject::Create("Thrust", &root.transform());
        thrust->transform().SetLocalPosition({0.2f, side, 0.f});
        Picture(*thrust, kFlurryArt, kFlurrySide, kSortStrike);
        Flash(*thrust, 0.3f, kFlurrySideFrom, 1.f);
    }
}

// What each template draws, for the stage's loading to prepare (see PreparedArt). A blast's size
// is the radius its hero gives it, so the hero kinds name their blasts with it.
void DeclareArt() {
    using platform::PreparedArt;
    for (const Shot& shot : kShots) {
        PreparedArt art;
        art.Still(shot.art, shot.size);
        std::vector<PreparedArt::Spawn> creates;
        if (*shot.eff) creates.push_back({shot.eff});
        PreparedArt::Declare(shot.path, std::move(art), std::move(creates));
    }
    for (const Blast& blast : kBlasts) {
        PreparedArt art;
        art.Pop(blast.art, {1.f, 1.f}, kBlastFrom, 1.f);
        PreparedArt::Declare(blast.path, std::move(art), {}, true);
    }
    for (const Strike& strike : kStrikes) {
        PreparedArt art;
        art.Pop(strike.art, strike.size, strike.from, strike.to);
        PreparedArt::Declare(strike.path, std::move(art));
    }
    PreparedArt flurry;
    flurry.Pop(kFlurryArt, kFlurryMiddle, kFlurryMiddleFrom, kFlurryMiddleTo);
    // The side thrusts grow inside the middle one, which scales them too.
    flurry.Pop(kFlurryArt, kFlurrySide, kFlurrySideFrom * kFlurryMiddleFrom, kFlurryMiddleTo);
    PreparedArt::Declare(StrikeTemplates::kSkillPoet, std::move(flurry));
}

bool Register() {
    for (const Shot& shot : kShots)
        platform::Resources::Register(shot.path, [&shot](GameObject& root) { BuildShot(root, shot); });
    for (const Blast& blast : kBlasts)
        platform::Resources::Register(blast.path, [&blast](GameObject& root) { BuildBlast(root, blast); });
    for (const Strike& strike : kStrikes)
        platform::Resources::Register(strike.path, [&strike](GameObject& root) { BuildStrike(root, strike); });
    platform::Resources::Register(StrikeTemplates::kSkillPoet, BuildFlurry);
    DeclareArt();
    return true;
}

const bool registered = Register();

}  // namespace
