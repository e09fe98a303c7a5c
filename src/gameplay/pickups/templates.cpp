// The drops' resource templates ("ItemDrop/…": the three coin pieces, hero food and the seven
// power-ups) and the effects of pickups and losses: the coin twinkle, the death puff and the bomb
// power-up's blast.
//
// A drop is built as:
//   root       tag of its kind (HeroesTrigger's table), FoodDrop, a trigger circle; coins sit on the
//              physics layer "Coin" (the end-of-stage coin check looks for them), the rest on "Default"
//   "Graphic"  the first: the item's sprite ("Item/<kind>"), or for hero food the hero's skeletal
//              animation, which the drop controller sets to the hero the food brings
//   "Token"    (hero food) the token's plus at the hero's side
//   "Glow"     (power-ups and hero food): a tinted light under the item that breathes, so
//              what changes the fight catches the eye among the coins
// Sizes are world units (a hero is 1.6 tall). Coins carry isGold: the magnet pulls them.
#include "gameplay/common/FlashEffect.h"
#include "gameplay/common/PulseEffect.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/pickups/FoodDrop.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

constexpr int kSortGlow = -2;   // over the map, under the characters' shadows
constexpr int kSortDrop = -1;
constexpr int kSortEffect = 7;  // the twinkle and the puff over the characters
constexpr int kSortBomb = 6;

struct Drop {
    const char* path;
    const char* tag;
    const char* art;
    float size;       // the picture's side
    float radius;     // the trigger circle
    bool isGold;
    uint32_t glow;    // the glow's tint; 0: no glow (coins)
};

constexpr Drop kDrops[] = {
    {"ItemDrop/Coin", "Coin", "Item/Coin", 0.95f, 0.4f, true, 0},
    {"ItemDrop/Coin5", "Coin5", "Item/Coin5", 1.1f, 0.45f, true, 0},
    {"ItemDrop/Coin10", "Coin10", "Item/Coin10", 1.25f, 0.5f, true, 0},
    {"ItemDrop/Treasures", "Treasures", "Item/Treasures", 1.45f, 0.55f, false, 0xffd84a},
    {"ItemDrop/Freeze", "Freeze", "Item/Freeze", 1.4f, 0.55f, false, 0x8ee4ff},
    {"ItemDrop/Attack", "Attack", "Item/Attack", 1.4f, 0.55f, false, 0xff7a5a},
    {"ItemDrop/Shield", "Shield", "Item/Shield", 1.4f, 0.55f, false, 0x7ab4ff},
    {"ItemDrop/Bomb", "Bomb", "Item/Bomb", 1.4f, 0.55f, false, 0xffa040},
    {"ItemDrop/Health", "Health", "Item/Health", 1.4f, 0.55f, false, 0xff6a8a},
    {"ItemDrop/Magnet", "Magnet", "Item/Magnet", 1.4f, 0.55f, false, 0xc09aff},
};

constexpr const char* kHeroFoodPath = "ItemDrop/HeroFood";
constexpr const char* kGlowArt = "Item/Glow";
constexpr float kGlowScale = 1.5f;  // a glow's side, in its item's
constexpr float kGlowPulse = 0.18f;
constexpr float kHeroFoodGlow = 2.f;
constexpr const char* kTokenArt = "Item/HeroFood";
constexpr platform::Vector2 kToken{0.6f, 0.6f};
constexpr platform::Vector2 kBombBlast{6.f, 6.f};
constexpr float kBombFrom = 0.35f;
constexpr float kHeroFoodRadius = 0.55f;

Color Tint(uint32_t rgb) { return Color::Hex(rgb, 0.9f); }

void AddGlow(GameObject& root, uint32_t tint, float size, std::vector<platform::Ref<GameObject>>& graphics) {
    GameObject* glow = GameObject::Create("Glow", &root.transform());
    auto* light = glow->AddComponent<platform::SpriteRenderer>(kGlowArt);
    light->size = {size, size};
    light->sortingOrder = kSortGlow;
    light->color = Tint(tint);
    auto* pulse = glow->AddComponent<PulseEffect>();
    pulse->amount = kGlowPulse;
    pulse->period = 1.1f;
    pulse->alpha = 0.9f;
    graphics.emplace_back(glow);
}

FoodDrop* AddBody(GameObject& root, const char* tag, float radius, bool onCoinLayer) {
    root.tag = tag;
    root.layer = platform::LayerMask::NameToLayer(onCoinLayer ? "Coin" : "Default");
    auto* circle = root.AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->isTrigger = true;
    return root.AddComponent<FoodDrop>();
}

void BuildDrop(GameObject& root, const Drop& d) {
    GameObject* graphic = GameObject::Create("Graphic", &root.transform());
    auto* sprite = graphic->AddComponent<platform::SpriteRenderer>(d.art);
    sprite->size = {d.size, d.size};
    sprite->sortingOrder = kSortDrop;
    FoodDrop* drop = AddBody(root, d.tag, d.radius, d.isGold);
    drop->isGold = d.isGold;
    drop->graphicDrop.emplace_back(graphic);
    if (d.glow != 0) AddGlow(root, d.glow, d.size * kGlowScale, drop->graphicDrop);
}

// Hero food shows the hero it brings, standing in a gold light with the token's plus at its side.
void BuildHeroFood(GameObject& root) {
    GameObject* graphic = GameObject::Create("Graphic", &root.transform());
    auto* skeleton = graphic->AddComponent<platform::SkeletonAnimation>();
    skeleton->SetSkeletonData("SkeletonHero/0");
    skeleton->SetSkin(FoodDrop::kHeroSkin);
    skeleton->height = FoodDrop::kHeroHeight;
    skeleton->sortingOrder = kSortDrop;
    skeleton->SetAnimation(0, "idle", true);
    GameObject* token = GameObject::Create("Token", &root.transform());
    token->transform().SetLocalPosition({0.45f, -0.3f, 0.f});
    auto* badge = token->AddComponent<platform::SpriteRenderer>(kTokenArt);
    badge->size = kToken;
    badge->sortingOrder = kSortDrop + 1;
    FoodDrop* drop = AddBody(root, "HeroFood", kHeroFoodRadius, false);
    drop->graphicDrop.emplace_back(graphic);
    drop->graphicDrop.emplace_back(token);
    AddGlow(root, 0xffe27a, kHeroFoodGlow, drop->graphicDrop);
}

struct Effect {
    const char* path;
    Vector2 size;
    int order;
    float lifetime;
    float from;
    float to;
};

constexpr Effect kEffects[] = {
    {"EffectGamePlay/Effect_HitCoin", {1.3f, 1.3f}, kSortEffect, 0.35f, 0.5f, 1.1f},
    {"EffectGamePlay/Effect_Death", {1.9f, 1.9f}, kSortEffect, 0.6f, 0.4f, 1.2f},
};

void BuildEffect(GameObject& root, const Effect& e) {
    auto* sprite = root.AddComponent<platform::SpriteRenderer>(e.path);
    sprite->size = e.size;
    sprite->sortingOrder = e.order;
    auto* flash = root.AddComponent<FlashEffect>();
    flash->lifetime = e.lifetime;
    flash->startScale = e.from;
    flash->endScale = e.to;
}

// The bomb power-up's blast: the picture spans the blast's reach at the support item's first
// level (radius 3); the power-up scales it with the item's level.
void BuildBombBlast(GameObject& root) {
    auto* sprite = root.AddComponent<platform::SpriteRenderer>(EffectMap::kBombTemplate);
    sprite->size = kBombBlast;
    sprite->sortingOrder = kSortBomb;
    auto* hit = root.AddComponent<EffectHitTargetController>();
    hit->isShare = false;
    hit->fitToRadius = false;
    auto* flash = root.AddComponent<FlashEffect>();
    flash->lifetime = 0.6f;
    flash->startScale = kBombFrom;
    flash->endScale = 1.f;
}

// What each template draws, for the stage's loading to prepare (see PreparedArt). Hero food's hero
// is the one it brings, so the stage names those; the bomb's blast is scaled by the power-up.
void DeclareArt() {
    using platform::PreparedArt;
    auto glow = [](PreparedArt& art, float size) { art.Pulse(kGlowArt, {size, size}, kGlowPulse); };
    for (const Drop& d : kDrops) {
        PreparedArt art;
        art.Still(d.art, {d.size, d.size});
        art.Pop(d.art, {d.size, d.size}, 1.f, FoodDrop::kPickupScale);  // taken, it grows as it fades
        if (d.glow != 0) glow(art, d.size * kGlowScale);
        PreparedArt::Declare(d.path, std::move(art));
    }
    PreparedArt food;
    food.Still(kTokenArt, kToken);
    glow(food, kHeroFoodGlow);
    PreparedArt::Declare(kHeroFoodPath, std::move(food));
    for (const Effect& e : kEffects) {
        PreparedArt art;
        art.Pop(e.path, e.size, e.from, e.to);
        PreparedArt::Declare(e.path, std::move(art));
    }
    PreparedArt bomb;
    bomb.Pop(EffectMap::kBombTemplate, kBombBlast, kBombFrom, 1.f);
    PreparedArt::Declare(EffectMap::kBombTemplate, std::move(bomb), {}, true);
}

bool Register() {
    for (const Drop& d : kDrops)
        platform::Resources::Register(d.path, [&d](GameObject& root) { BuildDrop(root, d); });
    platform::Resources::Register(kHeroFoodPath, BuildHeroFood);
    for (const Effect& e : kEffects)
        platform::Resources::Register(e.path, [&e](GameObject& root) { BuildEffect(root, e); });
    platform::Resources::Register(EffectMap::kBombTemplate, BuildBombBlast);
    DeclareArt();
    return true;
}

const bool registered = Register();

}  // namespace
