// The heroes' resource templates: "HeroesLeader/Leader_" + name and "HeroesTail/" + name for the
// ten heroes, and the heal and shield effects that heroes attach to themselves (their strikes and
// skill effects are in StrikeTemplates.cpp).
//
// A hero object (tag and physics layer "Hero") is built as:
//   root       MovePart, the kind's HeroesController, HeroesTrigger, a trigger circle of radius 0.5
//              (so a leader touching a wall's inner face stands 0.5 from it), a Rigidbody2D
//   child 0    "Graphic": SkeletonAnimation ("SkeletonHero/<id>", skin "set 0") and GraphicController
//   child 1    "HpBar": BarHpController over the head; its "Bar" (track and fill) shows after a hit
#include "gameplay/common/BarHpController.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/common/PulseEffect.h"
#include "gameplay/common/RiseFadeEffect.h"
#include "gameplay/heroes/HeroAhelaza.h"
#include "gameplay/heroes/HeroHawk.h"
#include "gameplay/heroes/HeroHelena.h"
#include "gameplay/heroes/HeroTemplates.h"
#include "gameplay/heroes/HeroKai.h"
#include "gameplay/heroes/HeroLeoka.h"
#include "gameplay/heroes/HeroPoet.h"
#include "gameplay/heroes/HeroSemu.h"
#include "gameplay/heroes/HeroTaz.h"
#include "gameplay/heroes/HeroTrent.h"
#include "gameplay/heroes/HeroYoi.h"
#include "gameplay/pickups/HeroesTrigger.h"
#include "gameplay/heroes/StrikeTemplates.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <fmt/format.h>

#include <string>

using platform::GameObject;

namespace {

// Drawing order of the world (sorting orders; the map lies at -100).
constexpr int kSortCharacters = 0;
constexpr int kSortShield = 5;
constexpr int kSortHeal = 6;

constexpr float kHeroRadius = 0.5f;
constexpr float kHeroHeight = 1.6f;
constexpr float kBarHeightAbove = 0.82f;  // the bar's centre above the hero's position
constexpr float kBarWidth = 0.9f;
constexpr float kBarHeight = 0.12f;
constexpr const char* kBaseSkin = "set 0";  // the stage gives each hero its tier's skin
constexpr float kShieldSize = kHeroHeight * 1.1f;

struct Kind {
    const char* name;
    HeroesController* (*add)(GameObject&);
    bool isAtkFront;
    bool noAtkAfter;
    float bulletSpeed;  // one-off force on the projectile (mass 1: force × 0.02 = speed)
    const char* effAttack;
};

template <class T> HeroesController* Add(GameObject& o) { return o.AddComponent<T>(); }

// By hero id. Front mode: the shooters and the duellist look ahead; around with noAtkAfter: the
// slashers strike only what is not behind them; around: the casters and the bomber; Helena's blast
// needs only something in reach.
constexpr Kind kKinds[] = {
    {"Hero_Ahelaza", Add<HeroAhelaza>, false, true, 0.f, StrikeTemplates::kSlash},
    {"Hero_Kai", Add<HeroKai>, true, false, 900.f, StrikeTemplates::kArrow},
    {"Hero_Semu", Add<HeroSemu>, false, false, 0.f, StrikeTemplates::kOrb},
    {"Hero_Trent", Add<HeroTrent>, true, false, 1000.f, StrikeTemplates::kBullet},
    {"Hero_Hawk", Add<HeroHawk>, false, true, 0.f, StrikeTemplates::kSlash},
    {"Hero_Taz", Add<HeroTaz>, false, false, 0.f, StrikeTemplates::kBomb},
    {"Hero_Poet", Add<HeroPoet>, true, false, 0.f, StrikeTemplates::kThrust},
    {"Hero_Yoi", Add<HeroYoi>, false, false, 700.f, StrikeTemplates::kOrbCyan},
    {"Hero_Leoka", Add<HeroLeoka>, false, true, 0.f, StrikeTemplates::kSlashBig},
    {"Hero_Helena", Add<HeroHelena>, false, false, 0.f, StrikeTemplates::kBlastHelena},
};

// The kinds' own strike templates besides effAttack.
void ConfigureSkill(HeroesController& hero) {
    if (auto* kai = dynamic_cast<HeroKai*>(&hero)) kai->BulletSkill = StrikeTemplates::kArrowSkill;
    if (auto* semu = dynamic_cast<HeroSemu*>(&hero)) semu->BulletSkill = StrikeTemplates::kSkillSemu;
    if (auto* hawk = dynamic_cast<HeroHawk*>(&hero)) hawk->BulletSkill = StrikeTemplates::kAxe;
    if (auto* taz = dynamic_cast<HeroTaz*>(&hero)) {
        taz->effAttack2 = StrikeTemplates::kBombBig;
        taz->effExplode = StrikeTemplates::kBlastTaz;
    }
    if (auto* poet = dynamic_cast<HeroPoet*>(&hero)) poet->BulletSkill = StrikeTemplates::kSkillPoet;
    if (auto* yoi = dynamic_cast<HeroYoi*>(&hero)) yoi->BulletSkill = StrikeTemplates::kBlastYoi;
    if (auto* leoka = dynamic_cast<HeroLeoka*>(&hero)) leoka->BulletSkill = StrikeTemplates::kBlastLeoka;
}

// What each kind creates as it fights, for the stage's loading to prepare: its attack and skill
// templates (those ConfigureSkill gives it), and its blasts with the diameters it gives them.
using Spawn = platform::PreparedArt::Spawn;
const std::vector<Spawn> kCreates[] = {
    {{StrikeTemplates::kSlash}, {SwipeHeroes::kEffectAhelaza1}, {SwipeHeroes::kEffectAhelaza2}},
    {{StrikeTemplates::kArrow}, {StrikeTemplates::kArrowSkill}},
    {{StrikeTemplates::kOrb}, {StrikeTemplates::kBlastSemu, 2.f * HeroSemu::kBlastRadius}, {StrikeTemplates::kSkillSemu}},
    {{StrikeTemplates::kBullet}, {SwipeHeroes::kEffectTrent}},
    {{StrikeTemplates::kSlash}, {StrikeTemplates::kAxe}},
    {{StrikeTemplates::kBomb},
     {StrikeTemplates::kBlastBomb, 2.f * HeroTaz::kBlastRadius},
     {StrikeTemplates::kBombBig},
     {StrikeTemplates::kBlastBombBig, 2.f * HeroTaz::kBigBlastRadius},
     {StrikeTemplates::kBlastTaz, 2.f * HeroTaz::kExplodeRadius}},
    {{StrikeTemplates::kThrust}, {StrikeTemplates::kSkillPoet}},
    {{StrikeTemplates::kOrbCyan}, {StrikeTemplates::kBlastYoi, 2.f * HeroYoi::kSkillRadius}},
    {{StrikeTemplates::kSlashBig}, {StrikeTemplates::kBlastLeoka, 2.f * HeroLeoka::kSkillRadius}},
    {{StrikeTemplates::kBlastHelena, 2.f * HeroHelena::kBlastRadius}},
};
static_assert(std::size(kCreates) == std::size(kKinds));

constexpr BarHpController::Shape kBar{.heightAbove = kBarHeightAbove, .width = kBarWidth, .height = kBarHeight};

void DeclareArt(const std::string& path, int id) {
    platform::PreparedArt art;
    art.Character(fmt::format("SkeletonHero/{}", id), kBaseSkin, kHeroHeight);
    BarHpController::AddArt(kBar, art);
    std::vector<Spawn> creates = kCreates[id];
    // Every hero may heal, be shielded or be webbed by a spider.
    for (const char* effect :
         {HeroesController::kEffectHp, HeroesController::kEffectShield, SwipeHeroes::kEffectSpiderSlow})
        creates.push_back({effect});
    platform::PreparedArt::Declare(path, std::move(art), std::move(creates));
}

void BuildHero(GameObject& root, int id, bool isHead) {
    const Kind& kind = kKinds[id];
    root.tag = "Hero";
    root.layer = platform::LayerMask::NameToLayer("Hero");

    GameObject* graphic = GameObject::Create("Graphic", &root.transform());
    auto* skeleton = graphic->AddComponent<platform::SkeletonAnimation>();
    skeleton->SetSkeletonData(fmt::format("SkeletonHero/{}", id));
    skeleton->SetSkin(kBaseSkin);
    skeleton->height = kHeroHeight;
    skeleton->sortingOrder = kSortCharacters;
    auto* look = graphic->AddComponent<GraphicController>();
    look->skeleton = skeleton;
    BarHpController::Build(root, kBar);

    auto* part = root.AddComponent<MovePart>();
    part->teamID = MovePart::kTeamHero;
    part->dirTrust = Direction::Down;
    part->graphicCon = look;
    HeroesController* hero = kind.add(root);
    hero->id = id;
    hero->isAtkFront = kind.isAtkFront;
    hero->noAtkAfter = kind.noAtkAfter;
    hero->bulletSpeed = kind.bulletSpeed;
    hero->isHead = isHead;
    hero->effAttack = kind.effAttack;
    ConfigureSkill(*hero);
    root.AddComponent<HeroesTrigger>();
    auto* circle = root.AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(kHeroRadius);
    circle->isTrigger = true;
    root.AddComponent<platform::Rigidbody2D>();
}

bool RegisterHeroes() {
    for (int id = 0; id < static_cast<int>(std::size(kKinds)); ++id) {
        platform::Resources::Register(HeroTemplates::LeaderPath(id), [id](GameObject& root) { BuildHero(root, id, true); });
        platform::Resources::Register(HeroTemplates::TailPath(id), [id](GameObject& root) { BuildHero(root, id, false); });
        DeclareArt(HeroTemplates::LeaderPath(id), id);
        DeclareArt(HeroTemplates::TailPath(id), id);
    }
    return true;
}

bool RegisterEffects() {
    platform::Resources::Register(HeroesController::kEffectHp, [](GameObject& root) {
        auto* sprite = root.AddComponent<platform::SpriteRenderer>(HeroesController::kEffectHp);
        sprite->size = {kHeroHeight, kHeroHeight};
        sprite->sortingOrder = kSortHeal;
        root.AddComponent<RiseFadeEffect>();
    });
    platform::Resources::Register(HeroesController::kEffectShield, [](GameObject& root) {
        auto* sprite = root.AddComponent<platform::SpriteRenderer>(HeroesController::kEffectShield);
        sprite->size = {kShieldSize, kShieldSize};
        sprite->sortingOrder = kSortShield;
        root.AddComponent<PulseEffect>();
    });
    platform::PreparedArt heal, shield;
    heal.Still(HeroesController::kEffectHp, {kHeroHeight, kHeroHeight});
    shield.Pulse(HeroesController::kEffectShield, {kShieldSize, kShieldSize}, PulseEffect::kAmount);
    platform::PreparedArt::Declare(HeroesController::kEffectHp, std::move(heal));
    platform::PreparedArt::Declare(HeroesController::kEffectShield, std::move(shield));
    return true;
}

const bool registeredHeroes = RegisterHeroes();
const bool registeredEffects = RegisterEffects();

}  // namespace

std::string HeroTemplates::LeaderPath(int id) {
    return id >= 0 && id < static_cast<int>(std::size(kKinds)) ? std::string("HeroesLeader/Leader_") + kKinds[id].name : "";
}

std::string HeroTemplates::TailPath(int id) {
    return id >= 0 && id < static_cast<int>(std::size(kKinds)) ? std::string("HeroesTail/") + kKinds[id].name : "";
}
