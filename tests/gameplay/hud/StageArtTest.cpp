// The art a stage's loading prepares: each template's declaration matches what the template
// really draws and creates, and a stage lists the art of its run, its enemy kinds and the drops,
// read from the game's state without drawing a random number or creating an object.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/HeroHawk.h"
#include "gameplay/heroes/HeroKai.h"
#include "gameplay/heroes/HeroLeoka.h"
#include "gameplay/heroes/HeroPoet.h"
#include "gameplay/heroes/HeroSemu.h"
#include "gameplay/heroes/HeroTaz.h"
#include "gameplay/heroes/HeroYoi.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/hud/StageArt.h"
#include "gameplay/pickups/FoodDrop.h"
#include "platform/app/Harness.h"
#include "platform/render/PreparedArt.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;
using Picture = PreparedArt::Picture;

namespace {

struct GameData {
    GameData() {
        Log::SetQuiet(true);
        GameManager::ResetToDefaults();
        DataController::Clear();
        CSVReader reader;
        EXPECT_TRUE(reader.LoadDataGame());
        LoadDataStartGame::BuildRecordLists();
        LoadDataStartGame::CompleteStoredLists();
    }
    ~GameData() {
        DataController::Clear();
        GameManager::ResetToDefaults();
        Log::SetQuiet(false);
    }
};

// The first picture of this path (in this skin, at this height: "*" and 0 for any).
const Picture* Find(const PreparedArt& art, const std::string& path, const std::string& skin = "*", float height = 0.f) {
    for (const Picture& p : art.pictures())
        if (p.path == path && (skin == "*" || p.skin == skin) && (height == 0.f || p.size.y == height)) return &p;
    return nullptr;
}

// The templates an object's components are configured to create.
std::vector<std::string> ConfiguredCreations(GameObject& root) {
    std::vector<std::string> paths;
    if (auto* hero = root.GetComponent<HeroesController>()) {
        paths.push_back(hero->effAttack);
        if (auto* k = dynamic_cast<HeroKai*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroSemu*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroHawk*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroPoet*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroYoi*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroLeoka*>(hero)) paths.push_back(k->BulletSkill);
        if (auto* k = dynamic_cast<HeroTaz*>(hero)) {
            paths.push_back(k->effAttack2);
            paths.push_back(k->effExplode);
        }
    }
    if (auto* enemy = root.GetComponent<EnemiesController>()) paths.push_back(enemy->effAttack);
    if (auto* shot = root.GetComponent<BulletController>()) paths.push_back(shot->Eff);
    if (auto* shot = root.GetComponent<BulletEnemiesController>()) paths.push_back(shot->Eff);
    std::erase(paths, std::string());
    return paths;
}

}  // namespace

// Each declared template, built as the game builds it: every picture and character it draws is
// declared at its size, everything it is configured to create is among what it declares to
// create, and whatever it declares to create is declared too.
TEST(StageArt, EveryTemplateDeclaresWhatItDrawsAndCreates) {
    GameData data;
    const std::vector<std::string> declared = PreparedArt::DeclaredPaths();
    EXPECT_GT(declared.size(), 60u);
    for (const std::string& path : declared) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Resources::Has(path)) << "declared but never registered";
        const PreparedArt* art = PreparedArt::ArtOf(path);
        ASSERT_NE(art, nullptr);
        Harness harness;
        GameObject* object = Resources::Instantiate(path, Vector3{0.f, 0.f, 0.f});
        ASSERT_NE(object, nullptr);
        for (auto* sprite : object->GetComponentsInChildren<SpriteRenderer>(true)) {
            const Picture* p = Find(*art, sprite->sprite);
            ASSERT_NE(p, nullptr) << "draws '" << sprite->sprite << "'";
            bool sized = std::any_of(art->pictures().begin(), art->pictures().end(), [&](const Picture& q) {
                return q.path == sprite->sprite && q.size == sprite->size;
            });
            EXPECT_TRUE(sized) << "'" << sprite->sprite << "' is drawn " << sprite->size.x << " × " << sprite->size.y;
        }
        // Hero food shows the hero it brings, which the stage names.
        if (!object->GetComponent<FoodDrop>())
            for (auto* skeleton : object->GetComponentsInChildren<SkeletonAnimation>(true)) {
                const Picture* p = Find(*art, skeleton->skeletonData());
                ASSERT_NE(p, nullptr) << "draws the character '" << skeleton->skeletonData() << "'";
                EXPECT_EQ(p->kind, PreparedArt::Kind::Character);
                EXPECT_FLOAT_EQ(p->size.y, skeleton->height);
            }
        const std::vector<PreparedArt::Spawn> creates = PreparedArt::CreatesOf(path);
        for (const std::string& made : ConfiguredCreations(*object))
            EXPECT_TRUE(std::any_of(creates.begin(), creates.end(), [&](const auto& s) { return s.path == made; }))
                << "creates '" << made << "' undeclared";
        for (const auto& spawn : creates) EXPECT_TRUE(PreparedArt::IsDeclared(spawn.path)) << spawn.path;
    }
}

// A stage's list: the run's heroes in their tier's skins, hero food showing only the heroes it may
// bring, the enemy kinds of the stage's turns and no others (the dummy alone in the tutorial),
// the blasts at their heroes' diameters and the drops.
TEST(StageArt, AStageListsItsRunItsEnemyKindsAndTheDrops) {
    GameData data;
    GameManager::tutorial = 2;
    GameManager::idHeroLeader = 0;
    GameManager::listHeroBattle = {2};
    GameManager::unlockHero.fill(0);
    for (int id : {0, 2, 5}) GameManager::unlockHero[static_cast<size_t>(id)] = 1;
    DataController::GetHeroByID(2)->quality = 2;
    constexpr int kStage = 7;

    PreparedArt art = StageArt::ForStage(kStage);
    EXPECT_NE(Find(art, "SkeletonHero/0", "set 0"), nullptr);
    EXPECT_NE(Find(art, "SkeletonHero/2", "set 2"), nullptr) << "Semu in his tier's skin";
    EXPECT_EQ(Find(art, "SkeletonHero/2", "set 0"), nullptr);
    EXPECT_NE(Find(art, "SkeletonHero/5", FoodDrop::kHeroSkin, FoodDrop::kHeroHeight), nullptr)
        << "hero food may bring Taz";
    EXPECT_NE(Find(art, "SkeletonHero/5", "set 0", SkeletonAnimation::kDefaultHeight), nullptr)
        << "and he then walks in the chain";
    EXPECT_EQ(Find(art, "SkeletonHero/2", "*", FoodDrop::kHeroHeight), nullptr) << "Semu is in the run already";
    EXPECT_EQ(Find(art, "SkeletonHero/7"), nullptr) << "a locked hero never comes";
    const Picture* blast = Find(art, "EffectGamePlay/Effect_Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->size.x, 2.f * HeroSemu::kBlastRadius);

    const auto kinds = GameManager::IdEnemiesSpawn[kStage];
    for (int kind = 0; kind < static_cast<int>(GameManager::nameEnemies.size()); ++kind) {
        bool spawns = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        std::string enemy = "SkeletonEnemy/" + std::string(GameManager::nameEnemies[static_cast<size_t>(kind)]);
        EXPECT_EQ(Find(art, enemy) != nullptr, spawns) << enemy;
    }
    EXPECT_EQ(Find(art, "SkeletonEnemy/Tutorial"), nullptr);
    for (const char* drop : {"Item/Coin", "Item/Coin10", "Item/Bomb", "Item/Magnet", "Item/HeroFood",
                             "EffectGamePlay/Effect_Death", "EffectGamePlay/Effect_HitCoin"})
        EXPECT_NE(Find(art, drop), nullptr) << drop;

    GameManager::tutorial = GameManager::kTutorialNotPlayed;
    PreparedArt tutorial = StageArt::ForStage(0);
    EXPECT_NE(Find(tutorial, "SkeletonEnemy/Tutorial"), nullptr);
    for (std::string_view name : GameManager::nameEnemies)
        EXPECT_EQ(Find(tutorial, "SkeletonEnemy/" + std::string(name)), nullptr) << name;
}

// Listing the art leaves a seeded stage as it was: no random number drawn, no object created.
TEST(StageArt, ListingTheArtDrawsNoRandomNumberAndCreatesNothing) {
    GameData data;
    Harness harness;
    GameObject::Create("Existing");
    const size_t objects = harness.engine().AllObjects().size();
    Random::InitState(42);
    const float expected = Random::value();
    Random::InitState(42);
    for (int stage = 0; stage < 16; ++stage) EXPECT_FALSE(StageArt::ForStage(stage).pictures().empty());
    EXPECT_EQ(Random::value(), expected);
    EXPECT_EQ(harness.engine().AllObjects().size(), objects);
}
