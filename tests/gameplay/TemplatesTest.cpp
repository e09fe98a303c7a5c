// Every registered template builds headless, is complete and has its art: each one is created
// and run for a frame, and fails on a logged error, a missing component or reference, or a
// picture or skin that is not in assets/art (the renderer would quietly draw a magenta square).
// A template without a rule below fails too, so every new template states what it must carry.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/BarHpController.h"
#include "gameplay/common/Fighter.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/BulletEnemiesController.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/enemies/MovementEnemies.h"
#include "gameplay/common/FlashEffect.h"
#include "gameplay/heroes/BulletController.h"
#include "gameplay/heroes/EffectHitTargetController.h"
#include "gameplay/heroes/HeroHawk.h"
#include "gameplay/heroes/HeroKai.h"
#include "gameplay/heroes/HeroLeoka.h"
#include "gameplay/heroes/HeroPoet.h"
#include "gameplay/heroes/HeroSemu.h"
#include "gameplay/heroes/HeroTaz.h"
#include "gameplay/heroes/HeroYoi.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/pickups/FoodDrop.h"
#include "gameplay/pickups/HeroesTrigger.h"
#include "gameplay/screens/SystemLose.h"
#include "gameplay/screens/SystemPause.h"
#include "gameplay/screens/SystemWin.h"
#include "menus/CurrencyManager.h"
#include "menus/HeroAdd.h"
#include "menus/InfoAwakeHero.h"
#include "menus/DailyRewards.h"
#include "menus/MissionController.h"
#include "menus/SystemHeroController.h"
#include "menus/SystemMissionController.h"
#include "menus/Notification.h"
#include "menus/PickHeroesController.h"
#include "menus/ResourcesFly.h"
#include "menus/StageController.h"
#include "menus/SystemFightController.h"
#include "menus/SettingController.h"
#include "menus/SystemShopController.h"
#include "menus/TutorialUIController.h"
#include "menus/WindowStage.h"
#include "platform/app/Harness.h"
#include "platform/ui/Button.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ArtCache.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// By hero id.
const char* const kHeroNames[] = {"Hero_Ahelaza", "Hero_Kai",  "Hero_Semu", "Hero_Trent", "Hero_Hawk",
                                  "Hero_Taz",     "Hero_Poet", "Hero_Yoi",  "Hero_Leoka", "Hero_Helena"};

// With a start position of 0, rfind can match at index 0 and nowhere else, so this tests the
// beginning without scanning the rest. "HeroesTail/Hero_Kai" with the prefix "HeroesTail/" gives
// 0, which is true; an empty prefix matches any text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Draws the picture (a layer of it, when given) and fails when only the placeholder came out.
void ExpectArt(const std::string& path, const std::string& skin, const std::string& layer, const std::string& where) {
    ArtCache& art = ArtCache::Shared();
    // ASSERT returns from this helper, not from the test: with no file there is nothing to draw,
    // so the skin, layer and drawing checks are skipped, and the caller goes on with its next
    // picture.
    ASSERT_TRUE(art.Exists(path)) << where << ": no art file for '" << path << "'";
    // An empty skin means the picture is drawn without a stylesheet, so there is no file to look
    // for. The empty layer below is treated the same way.
    if (!skin.empty()) {
        EXPECT_TRUE(std::filesystem::exists(art.SkinFileFor(skin))) << where << ": no skin stylesheet '" << skin << "'";
    }
    if (!layer.empty()) {
        EXPECT_TRUE(art.HasLayer(path, layer)) << where << ": '" << path << "' has no layer " << layer;
    }
    // Starts as true, so a Rasterize call that never writes the flag counts as a failure and not
    // as a drawn picture.
    bool placeholder = true;
    // The picture itself is thrown away; the call is made for the flag, so a small 32 by 32 size
    // is enough.
    art.Rasterize({.path = path, .skin = skin, .layer = layer, .width = 32, .height = 32}, &placeholder);
    EXPECT_FALSE(placeholder) << where << ": '" << path << "' does not draw";
}

// The art of every drawing component in the object and its children.
void ExpectAllArt(GameObject& root, const std::string& where) {
    // A SpriteRenderer with no picture named still goes to ExpectArt, unlike an Image below. The
    // path built for the message names the template and the child, so a failure points at the
    // object.
    for (auto* sprite : root.GetComponentsInChildren<SpriteRenderer>(true))
        ExpectArt(sprite->sprite, sprite->skin, "", where + "/" + sprite->gameObject().name);
    // An Image may have no picture, so an empty path is skipped and not reported as missing art.
    for (auto* image : root.GetComponentsInChildren<Image>(true))
        if (!image->sprite.empty()) ExpectArt(image->sprite, image->skin, "", where + "/" + image->gameObject().name);
    // Each skeleton needs three views with three layers each, nine drawings in its own skin, and
    // the shadow besides. With the data "x", the first one checked is the layer foot-left of
    // "x/front".
    for (auto* skeleton : root.GetComponentsInChildren<SkeletonAnimation>(true)) {
        std::string data = skeleton->skeletonData();
        // The view paths are built from this text, so an empty one ends the walk here before it
        // can produce paths such as "/front".
        ASSERT_FALSE(data.empty()) << where << ": a skeleton without data";
        for (const char* view : {"front", "side", "back"})
            for (const char* layer : {"foot-left", "foot-right", "body"})
                ExpectArt(data + "/" + view, skeleton->skin(), layer, where);
        // The shadow is one shared picture, checked without the skeleton's skin and without a
        // layer.
        ExpectArt(SkeletonAnimation::kShadowArt, "", "", where);
    }
}

// Looks on the root itself and gives null when the component is absent, so callers assert on the
// result before they read through it.
template <class T> T* On(GameObject& root) { return root.GetComponent<T>(); }
// Searches the hierarchy under the root, for parts such as the look and the health bar, whose
// place in the tree these rules leave open.
template <class T> T* Below(GameObject& root) { return root.GetComponentInChildren<T>(true); }

// Declared ahead of its body because ExpectEnemyBullet calls it first.
void ExpectSprite(GameObject& root, const std::string& path);

// Serves both the leader and the tail templates; the folder in the path decides which value isHead
// must have. Pointers that are read further down are asserted, while plain values use EXPECT, so
// one run can report several wrong values of the same hero.
void ExpectHero(GameObject& root, const std::string& path) {
    bool leader = StartsWith(path, "HeroesLeader/");
    auto* hero = On<HeroesController>(root);
    ASSERT_NE(hero, nullptr) << path;
    // Asking for the base type must lead to the same component, so code that looks for a Fighter
    // on this object gets the hero controller and not a second fighter.
    EXPECT_EQ(On<Fighter>(root), hero);
    EXPECT_EQ(hero->isHead, leader) << path;
    // Guards the lookup on the next line: kHeroNames has ten entries, so an id outside 0 to 9
    // would read past the table.
    ASSERT_TRUE(hero->id >= 0 && hero->id < 10) << path;
    // An id of 1 selects "Hero_Kai", so "HeroesTail/Hero_Kai" passes and a path ending in another
    // hero's name fails. This catches a template copied from another hero with its id left
    // unchanged.
    EXPECT_TRUE(path.ends_with(kHeroNames[hero->id])) << path << ": the id matches the name";
    EXPECT_EQ(root.tag, "Hero");
    auto* part = On<MovePart>(root);
    ASSERT_NE(part, nullptr) << path;
    // The link must lead to the hero on this same object; a link that is set but points to another
    // fighter fails too.
    EXPECT_EQ(part->fighter.get(), hero) << path;
    EXPECT_NE(part->graphicCon.get(), nullptr) << path;
    EXPECT_NE(On<HeroesTrigger>(root), nullptr) << path;
    auto* circle = On<CircleCollider2D>(root);
    ASSERT_NE(circle, nullptr) << path;
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_NE(On<Rigidbody2D>(root), nullptr) << path;
    auto* look = Below<GraphicController>(root);
    ASSERT_NE(look, nullptr) << path;
    EXPECT_NE(look->skeleton.get(), nullptr) << path;
    auto* bar = Below<BarHpController>(root);
    ASSERT_NE(bar, nullptr) << path;
    // The hero must hold the very bar found in its hierarchy, so a bar that exists but was never
    // linked is caught here.
    EXPECT_EQ(hero->barHp.get(), bar);
    EXPECT_TRUE(bar->barHP && bar->clipHP) << path << ": the bar's track and fill";
    // Every strike template the kind fires is registered.
    std::vector<std::string> strikes{hero->effAttack};
    // A cast to a class the hero does not have gives null and adds nothing, so the list grows just
    // by what this hero's class carries. A hero with no branch here is checked for effAttack
    // alone.
    if (auto* k = dynamic_cast<HeroKai*>(hero)) strikes.push_back(k->BulletSkill);
    if (auto* k = dynamic_cast<HeroSemu*>(hero)) strikes.push_back(k->BulletSkill);
    if (auto* k = dynamic_cast<HeroHawk*>(hero)) strikes.push_back(k->BulletSkill);
    if (auto* k = dynamic_cast<HeroPoet*>(hero)) strikes.push_back(k->BulletSkill);
    if (auto* k = dynamic_cast<HeroYoi*>(hero)) strikes.push_back(k->BulletSkill);
    if (auto* k = dynamic_cast<HeroLeoka*>(hero)) strikes.push_back(k->BulletSkill);
    // This kind names two further templates, so its list ends with three entries: effAttack,
    // effAttack2 and effExplode.
    if (auto* k = dynamic_cast<HeroTaz*>(hero)) {
        strikes.push_back(k->effAttack2);
        strikes.push_back(k->effExplode);
    }
    // The strikes are held as template names, which the compiler cannot check; a misspelt one
    // would otherwise show only when the hero fires.
    for (const std::string& strike : strikes) EXPECT_TRUE(Resources::Has(strike)) << path << ": '" << strike << "'";
}

// A hero projectile: a picture, a trigger circle, a body to be pushed, its controller; a bursting
// one names a blast.
void ExpectHeroBullet(GameObject& root, const std::string& path) {
    EXPECT_NE(On<SpriteRenderer>(root), nullptr) << path;
    auto* circle = On<CircleCollider2D>(root);
    ASSERT_NE(circle, nullptr) << path;
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_NE(On<Rigidbody2D>(root), nullptr) << path;
    auto* bullet = On<BulletController>(root);
    ASSERT_NE(bullet, nullptr) << path;
    // A bursting shot must name a registered template under "HeroesBlast/". That prefix also sends
    // the blast itself through ExpectHeroBlast, so both ends of the link are checked.
    if (bullet->isExplode) {
        EXPECT_TRUE(StartsWith(bullet->Eff, "HeroesBlast/") && Resources::Has(bullet->Eff)) << path << ": " << bullet->Eff;
    } else {
        EXPECT_GT(bullet->duration, 0.f) << path << ": a shot that does not burst ends by its life";
    }
}

// A blast: a picture, the blast itself, and the effect that removes it.
void ExpectHeroBlast(GameObject& root, const std::string& path) {
    EXPECT_NE(On<SpriteRenderer>(root), nullptr) << path;
    EXPECT_NE(On<EffectHitTargetController>(root), nullptr) << path;
    EXPECT_NE(On<FlashEffect>(root), nullptr) << path << ": it ends by itself";
}

// An enemy: its kind by name, its parts, and the configured search mode its kind's attack needs.
void ExpectEnemy(GameObject& root, const std::string& path) {
    // The slash matters: "Enemies/" does not match "EnemiesTail/" or "EnemiesBullet/", so tail
    // members give false here.
    bool head = StartsWith(path, "Enemies/");
    auto* enemy = On<EnemiesController>(root);
    ASSERT_NE(enemy, nullptr) << path;
    EXPECT_EQ(On<Fighter>(root), enemy);
    EXPECT_EQ(enemy->isHead, head) << path;
    EXPECT_EQ(root.tag, "Enemy");
    EXPECT_EQ(root.layer, LayerMask::NameToLayer("Enemy"));
    // The tutorial dummy has the id -1, which is no index into nameEnemies, so it must take this
    // branch and skip the checks that depend on the kind.
    if (path.ends_with("_Tutorial")) {
        EXPECT_EQ(enemy->idEnemy, -1);
        EXPECT_FALSE(enemy->isAtk) << "the dummy never attacks";
    } else {
        // Stops before the name lookup below when the id is outside 0 to 8, since a negative id
        // cast to size_t would become a huge index.
        ASSERT_TRUE(enemy->idEnemy >= 0 && enemy->idEnemy < 9) << path;
        EXPECT_TRUE(path.ends_with(GameManager::nameEnemies[static_cast<size_t>(enemy->idEnemy)])) << path;
        int id = enemy->idEnemy;
        // Ids 0 and 1 must have isAtk false, and ids 2 to 8 must have it true. A new kind, or a
        // change in the order of the ids, has to be reflected in these three comparisons.
        EXPECT_EQ(enemy->isAtk, id >= 2) << path << ": every kind but the plain slimes attacks";
        EXPECT_EQ(enemy->isAtkFront, id == 7 || id == 8) << path << ": lancer and archer look ahead";
        EXPECT_EQ(enemy->isHealing, id == 6) << path;
        EXPECT_GT(enemy->speed, 0.f) << path;
        EXPECT_GT(enemy->radius, 0.f) << path;
        // The distance is required just for the kinds that look ahead, 7 and 8; the radius above
        // is required for each numbered kind.
        if (enemy->isAtkFront) {
            EXPECT_GT(enemy->distance, 0.f) << path;
        }
    }
    // Stands outside the branch on the kind and asks the flag itself, so an enemy that does not
    // attack may leave effAttack unregistered.
    if (enemy->isAtk) {
        EXPECT_TRUE(Resources::Has(enemy->effAttack)) << path << ": its attack '" << enemy->effAttack << "'";
    }
    auto* part = On<MovePart>(root);
    ASSERT_NE(part, nullptr) << path;
    // The team is set on the part and the tag and layer on the object, so each of them is checked
    // on its own.
    EXPECT_EQ(part->teamID, MovePart::kTeamEnemy);
    EXPECT_EQ(part->fighter.get(), enemy) << path;
    EXPECT_NE(part->graphicCon.get(), nullptr) << path;
    EXPECT_EQ(enemy->movePart.get(), part);
    auto* movement = On<MovementEnemies>(root);
    // A head carries the movement component and a tail member must not. A second one on a member
    // would be a second mover beside the head's.
    if (head) {
        ASSERT_NE(movement, nullptr) << path;
        // The size is asserted first because the next line reads element 0. At this point no tail
        // has joined, so one part is the right number.
        ASSERT_EQ(movement->listPart.size(), 1u) << path << ": the head's own part, only";
        EXPECT_EQ(movement->listPart[0].get(), part);
        EXPECT_EQ(enemy->movementEnemies.get(), movement);
    } else {
        EXPECT_EQ(movement, nullptr) << path << ": a member behind a head moves with the head's";
    }
    auto* box = On<BoxCollider2D>(root);
    ASSERT_NE(box, nullptr) << path;
    EXPECT_TRUE(box->isTrigger);
    // Enemies are checked for a box where heroes have a circle, and the controller must refer to
    // the box on its own root.
    EXPECT_EQ(enemy->box2D.get(), box);
    auto* look = Below<GraphicController>(root);
    ASSERT_NE(look, nullptr) << path;
    EXPECT_NE(look->skeleton.get(), nullptr) << path;
    auto* bar = Below<BarHpController>(root);
    ASSERT_NE(bar, nullptr) << path;
    EXPECT_EQ(enemy->barHp.get(), bar);
    EXPECT_TRUE(bar->barHP && bar->clipHP) << path << ": the bar's track and fill";
}

// A projectile: a body to push, a trigger to meet heroes, on no layer that either side searches.
void ExpectEnemyBullet(GameObject& root, const std::string& path) {
    // Uses EXPECT inside, so a projectile without a picture is reported and the checks below still
    // run.
    ExpectSprite(root, path);
    auto* bullet = On<BulletEnemiesController>(root);
    ASSERT_NE(bullet, nullptr) << path;
    EXPECT_NE(On<Rigidbody2D>(root), nullptr) << path;
    auto* circle = On<CircleCollider2D>(root);
    ASSERT_NE(circle, nullptr) << path;
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_NE(root.layer, LayerMask::NameToLayer("Enemy"));
    EXPECT_NE(root.layer, LayerMask::NameToLayer("Hero"));
    // The burst may be any registered template, with no folder required, unlike the burst of a
    // hero's shot. A shot that does not burst has no further rule here.
    if (bullet->isExplode) {
        EXPECT_TRUE(Resources::Has(bullet->Eff)) << path << ": its burst '" << bullet->Eff << "'";
    }
}

// Also used directly as the rule for the effects and the stage backgrounds, which need nothing but
// a picture on the root and art that draws.
void ExpectSprite(GameObject& root, const std::string& path) {
    EXPECT_NE(On<SpriteRenderer>(root), nullptr) << path << ": a picture on its root";
}

// The pre-battle window: every configured reference, a boost button and mark per boost, and the
// leader pick with a slot and a portrait per hero.
void ExpectWindowStage(GameObject& root, const std::string& path) {
    auto* window = On<WindowStage>(root);
    ASSERT_NE(window, nullptr) << path;
    // The window must use the currency component on its own root, not one found on another object.
    EXPECT_EQ(window->currency.get(), On<CurrencyManager>(root));
    EXPECT_TRUE(Resources::Has(window->heroAdd)) << path << ": the portrait template";
    // Each entry is the result of alive(), read when the list is built. Every dead reference gives
    // its own failure, so the number of failures tells how many are missing.
    for (bool set : {window->contentHeroAdd.alive(), window->btnContinue.alive(), window->btnBattle.alive(),
                     window->buttonBuyNextStage.alive(), window->PickLeader.alive(), window->InfoStage.alive(),
                     window->ImageMap.alive(), window->textCoin.alive(), window->textGem.alive(),
                     window->textNumberHero.alive(), window->textNameMap.alive(), window->textCoinTop.alive(),
                     window->textCoinNow.alive(), window->textKillerTop.alive(), window->textKillerNow.alive()})
        EXPECT_TRUE(set) << path << ": a configured reference is missing";
    // The braces turn the constant into a size_t, so both sides of the comparison are unsigned.
    // The same form is used for the other list sizes below.
    EXPECT_EQ(window->buttonBuyBuff.size(), size_t{GameManager::kBoosts});
    EXPECT_EQ(window->buttonBoughtBuff.size(), size_t{GameManager::kBoosts});
    auto* pick = Below<PickHeroesController>(root);
    ASSERT_NE(pick, nullptr) << path;
    EXPECT_EQ(pick->allHeroes.size(), size_t{GameManager::kHeroKinds});
    EXPECT_EQ(pick->graphicAllHero.size(), size_t{GameManager::kHeroKinds});
    EXPECT_EQ(pick->buttonNextBack.size(), 2u);
    EXPECT_TRUE(pick->ClipExp && pick->skeletonHero && pick->skeletonHrLeader && pick->Selected && pick->levelHero &&
                pick->nameHero && pick->bestKill)
        << path;
}

// Chooses the checks by the exact path, since the pieces under "UIMain/" have little in common. A
// new template there needs its own branch, because the shared prefix alone does not satisfy the
// last one.
void ExpectMenuPiece(GameObject& root, const std::string& path) {
    if (path == "UIMain/windowStage") return ExpectWindowStage(root, path);
    if (path == "UIMain/heroAdd") {
        auto* hero = On<HeroAdd>(root);
        // Asserts without a message, as here, can still be placed: the test's SCOPED_TRACE adds
        // the template's path to each failure.
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(hero->skeletonHero.alive());
    } else if (path == "UIMain/systemFight") {
        auto* board = On<SystemFightController>(root);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->board.alive());
        auto stages = root.GetComponentsInChildren<StageController>(true);
        // Counts the stages before going through them; without this, a board that built no stages
        // would pass the loop below unchecked.
        ASSERT_EQ(stages.size(), size_t{GameManager::kStageCount});
        for (auto* stage : stages) {
            EXPECT_TRUE(stage->ImgStage && stage->Stars && stage->textStage && stage->systemFight) << stage->idStage;
            EXPECT_TRUE(Resources::Has(stage->Eff));
            // These are pictures held in a list. ExpectAllArt sees just the one a component shows
            // at that moment, so the others have to be drawn here. The same holds for the sprite
            // lists of the mission row, the settings and the daily rewards.
            for (const auto& sprite : stage->spriteStage) ExpectArt(sprite, "", "", path);
        }
    } else if (path == "UIMain/CoinFly" || path == "UIMain/GemFly") {
        EXPECT_NE(On<ResourcesFly>(root), nullptr);
    } else if (path == "UIMain/TutorialUI") {
        EXPECT_NE(On<TutorialUIController>(root), nullptr);
    } else if (path == "UIMain/systemHero") {
        auto* panel = On<SystemHeroController>(root);
        ASSERT_NE(panel, nullptr) << path;
        EXPECT_EQ(panel->currency.get(), On<CurrencyManager>(root)) << path;
        EXPECT_TRUE(Resources::Has(panel->EffUpgrade)) << path << ": the upgrade effect";
        for (bool set : {panel->btnUpgradeSkill.alive(), panel->btnAwakeHero.alive(), panel->ImageSkill.alive(),
                         panel->ClipExp.alive(), panel->Selected.alive(), panel->btnClose.alive(),
                         panel->skeletonHero.alive(), panel->nameSkill.alive(), panel->desSkillNow.alive(),
                         panel->levelHero.alive(), panel->nameHero.alive(), panel->textPriceAwakeHero.alive(),
                         panel->textPriceUpgradeSkill.alive(), panel->board.alive()})
            EXPECT_TRUE(set) << path << ": a configured reference is missing";
        EXPECT_EQ(panel->allHeroes.size(), size_t{GameManager::kHeroKinds});
        EXPECT_EQ(panel->graphicAllHero.size(), size_t{GameManager::kHeroKinds});
        EXPECT_EQ(panel->stars.size(), size_t{SystemHeroController::kMaxQuality});
        EXPECT_EQ(panel->texhMeshInfoPlayer.size(), 4u);
    } else if (path == "UIMain/InfoAwakeHero") {
        auto* window = On<InfoAwakeHero>(root);
        ASSERT_NE(window, nullptr) << path;
        EXPECT_TRUE(window->board && window->skeletonHr) << path;
        EXPECT_EQ(window->textQuality.size(), 3u) << path << ": a line per tier";
        // The button is looked up by its path from the root, so renaming or moving "board" or
        // "OnclickOk" in the template breaks this check.
        EXPECT_NE(root.transform().Find("board/OnclickOk"), nullptr) << path;
    } else if (path == "UIMain/EffUpgrade") {
        EXPECT_NE(On<Image>(root), nullptr) << path;
    } else if (path == "UIMain/systemMission") {
        auto* panel = On<SystemMissionController>(root);
        ASSERT_NE(panel, nullptr) << path;
        EXPECT_TRUE(panel->content && panel->board) << path;
        EXPECT_TRUE(Resources::Has(panel->bgMission)) << path << ": the row template";
    } else if (path == "UIMain/missionRow") {
        auto* row = On<MissionController>(root);
        ASSERT_NE(row, nullptr) << path;
        EXPECT_TRUE(row->btnReceive && row->ImageBonus && row->clipProgress && row->textDesMission && row->textBonus &&
                    row->textProgress && row->posCoin)
            << path;
        EXPECT_EQ(row->SpriteBonus.size(), 2u) << path << ": an icon per reward kind";
        for (const auto& sprite : row->SpriteBonus) ExpectArt(sprite, "", "", path);
    } else if (path == "UIMain/setting") {
        auto* panel = On<SettingController>(root);
        ASSERT_NE(panel, nullptr) << path;
        EXPECT_TRUE(panel->imageBtnSound && panel->imageBtnMusic && panel->board) << path;
        for (const auto& sprite : panel->spriteOnOff) ExpectArt(sprite, "", "", path);
        EXPECT_FALSE(panel->pages.empty()) << path;
    } else if (path == "UIMain/systemShop") {
        auto* shop = On<SystemShopController>(root);
        ASSERT_NE(shop, nullptr) << path;
        EXPECT_TRUE(shop->board && shop->buttonBuyBigCoin) << path;
        // Goes through pointers to the lists, so the vectors are not copied. An entry is required
        // for each shop item in both of them.
        for (auto* list : {&shop->buttonUpgradeSup, &shop->maxSup})
            EXPECT_EQ(list->size(), size_t{SystemShopController::kItems}) << path;
        EXPECT_EQ(shop->clipProgressSup.size(), size_t{SystemShopController::kItems}) << path;
        EXPECT_EQ(shop->textPriceSup.size(), size_t{SystemShopController::kItems}) << path;
        EXPECT_EQ(shop->textStatSup.size(), size_t{SystemShopController::kItems}) << path;
        EXPECT_EQ(shop->textCoins.size(), 5u) << path;
        EXPECT_EQ(shop->textGem.size(), 5u) << path;
        EXPECT_EQ(shop->textCombo.size(), 4u) << path;
        for (auto* list : {&shop->btnOn, &shop->btnOFF, &shop->systemAll})
            EXPECT_EQ(list->size(), size_t{SystemShopController::kPages}) << path;
    } else if (path == "UIMain/StageEff") {
        EXPECT_NE(On<Image>(root), nullptr);
    } else if (path == "UIMain/dailyReward") {
        auto* window = On<DailyRewards>(root);
        ASSERT_NE(window, nullptr) << path;
        EXPECT_TRUE(window->board) << path;
        // One box, one tick and one text per day. The sizes are copied into the list, so a failure
        // shows the wrong count but not which of the three it belongs to.
        for (size_t count : {window->boxBonus.size(), window->Ticked.size(), window->textDay.size()})
            EXPECT_EQ(count, size_t{DailyRewards::kDays}) << path;
        for (const auto& sprite : window->spriteBoxBonus) ExpectArt(sprite, "", "", path);
    } else {
        // Reports without stopping, so the art of an unknown menu template is still checked
        // afterwards.
        ADD_FAILURE() << path << ": a menu template without a rule here";
    }
}

void ExpectToast(GameObject& root, const std::string& path) {
    auto* toast = On<Notification>(root);
    ASSERT_NE(toast, nullptr) << path;
    EXPECT_TRUE(toast->Board && toast->textNotifice) << path;
}

// The stage's result and pause screens: every configured reference and their buttons. The win
// screen settles a win when it starts: the state goes back to a fresh one for the templates after it.
void ExpectStageScreen(GameObject& root, const std::string& path) {
    // The reset sits in a destructor because the asserts below return early; a plain call at the
    // end of the function would be skipped when one of them fails.
    struct FreshAfter {
        ~FreshAfter() { GameManager::ResetToDefaults(); }
    } fresh;
    // A missing button is reported by name and the remaining ones are still checked.
    auto button = [&](const char* name) { EXPECT_NE(root.transform().Find(name), nullptr) << path << ": " << name; };
    if (path == SystemWin::kTemplate) {
        auto* win = On<SystemWin>(root);
        ASSERT_NE(win, nullptr) << path;
        EXPECT_TRUE(win->Light && win->btnNext && win->btnBack && win->newHero && win->skeletonNewHero &&
                    win->textNewHero && win->textBonusCoin && win->textBonusExp && win->textCountEnemies)
            << path << ": a configured reference is missing";
        EXPECT_EQ(win->StarsAll.size(), size_t(win->stars));
        button("OnclickNext");
        button("OnclickBack");
    } else if (path == SystemLose::kTemplate) {
        auto* lose = On<SystemLose>(root);
        ASSERT_NE(lose, nullptr) << path;
        EXPECT_EQ(lose->currency.get(), On<CurrencyManager>(root)) << path;
        EXPECT_TRUE(lose->textCoin && lose->textGemReplay && lose->textEnemiesDeath && lose->textTopEnemiesDeath &&
                    lose->textTopCoin && lose->textGem)
            << path << ": a configured reference is missing";
        for (const char* name : {"OnclickReplay", "OnclickBack", "OnclickSupport", "OnclickHero"}) button(name);
    } else {
        // Any other path with the prefix "UIGamePlay/system" lands here and must carry a
        // SystemPause, so a further screen needs a branch of its own above.
        ASSERT_NE(On<SystemPause>(root), nullptr) << path;
        // The pause screen keeps its buttons under "Board", while the win and lose screens have
        // theirs directly under the root.
        button("Board/OnclickContinue");
        button("Board/OnclickBack");
    }
}

// A drop: the tag of its kind, a FoodDrop with its pictures, a trigger circle; coins on the layer
// "Coin" and pulled by the magnet, nothing else.
void ExpectDrop(GameObject& root, const std::string& path) {
    auto* drop = On<FoodDrop>(root);
    ASSERT_NE(drop, nullptr) << path;
    // Takes what follows the first slash: "ItemDrop/HeroFood" gives "HeroFood", which must also be
    // the object's tag.
    const std::string kind = path.substr(path.find('/') + 1);
    EXPECT_EQ(root.tag, kind) << path << ": the tag HeroesTrigger reads";
    // Guards the reads of graphicDrop[0] at the end of this function.
    ASSERT_FALSE(drop->graphicDrop.empty()) << path;
    for (const auto& g : drop->graphicDrop) EXPECT_TRUE(g) << path;
    auto* circle = On<CircleCollider2D>(root);
    ASSERT_NE(circle, nullptr) << path;
    EXPECT_TRUE(circle->isTrigger);
    // Tests the beginning of the name, so a kind such as "Coin" followed by more letters counts as
    // a coin too. The flag and the layer both follow from this one answer.
    const bool coin = StartsWith(kind, "Coin");
    EXPECT_EQ(drop->isGold, coin) << path;
    EXPECT_EQ(root.layer, LayerMask::NameToLayer(coin ? "Coin" : "Default")) << path;
    // Hero food is shown as an animated figure, so its first graphic needs a skeleton; the other
    // kinds are plain pictures.
    if (kind == "HeroFood")
        EXPECT_NE(drop->graphicDrop[0]->GetComponent<SkeletonAnimation>(), nullptr) << path;
    else
        EXPECT_NE(drop->graphicDrop[0]->GetComponent<SpriteRenderer>(), nullptr) << path;
}

struct Rule {
    // A view does not own its text. The prefixes in Rules are string literals, which live as long
    // as the program; a temporary string here would leave the view dangling.
    std::string_view prefix;
    std::function<void(GameObject&, const std::string&)> check;
};

const std::vector<Rule>& Rules() {
    // Built once, on the first call, and shared after that. No prefix in the table begins another
    // one, so a path matches at most one rule; keep it so when adding entries.
    static const std::vector<Rule> rules = {
        {"HeroesLeader/Leader_", ExpectHero},
        {"HeroesTail/Hero_", ExpectHero},
        {"EffectGamePlay/Effect_", ExpectSprite},
        {"Enemies/Monster_", ExpectEnemy},
        {"EnemiesTail/Tail_", ExpectEnemy},
        {"EnemiesBullet/", ExpectEnemyBullet},
        {"HeroesBullet/", ExpectHeroBullet},
        {"HeroesBlast/", ExpectHeroBlast},
        {"UIGamePlay/BgGP_", ExpectSprite},
        {"UIGamePlay/system", ExpectStageScreen},
        {"UIMain/", ExpectMenuPiece},
        {"NotificeToast", ExpectToast},
        {"ItemDrop/", ExpectDrop},
    };
    return rules;
}

}  // namespace

// Sets up the shared game state and data once, checks that the expected templates are registered,
// then builds each one in a harness of its own and runs its rule and its art checks.
TEST(Templates, EveryRegisteredTemplateBuildsCompleteWithItsArtAndLogsNoError) {
    Log::SetQuiet(true);
    Log::ResetOnce();
    // The game state is global to the process, so it is cleared before loading; otherwise values
    // left by an earlier test could change how the templates build.
    GameManager::ResetToDefaults();
    DataController::Clear();
    CSVReader reader;
    // Without the game data the templates could fail for reasons of their own, so a failed load
    // ends the test here and not in a long list of misleading failures.
    ASSERT_TRUE(reader.LoadDataGame());
    LoadDataStartGame::BuildRecordLists();
    PlayerPrefs::UseMemory();  // the win screen saves

    std::vector<std::string> paths = Resources::Paths();
    int heroes = 0;
    // The || is evaluated before +=, so each path adds 0 or 1. The loop further down visits just
    // what is registered and would not notice a template that is gone; these totals do.
    for (const std::string& path : paths) heroes += StartsWith(path, "HeroesLeader/") || StartsWith(path, "HeroesTail/");
    EXPECT_EQ(heroes, 20) << "a leader and a tail template for each of the ten heroes";
    // Nine heads, nine tails and the dummy make 19. The dummy counts because its path, too, begins
    // with one of these two folders.
    int enemies = 0;
    for (const std::string& path : paths) enemies += StartsWith(path, "Enemies/") || StartsWith(path, "EnemiesTail/");
    EXPECT_EQ(enemies, 19) << "a head and a tail template for each of the nine kinds, and the tutorial dummy";
    // These effects are named one by one for the same reason: if one were no longer registered,
    // the loop below would simply not visit it.
    for (const char* effect : {"EffectGamePlay/Effect_Hp", "EffectGamePlay/Effect_Shield", "EffectGamePlay/Effect_Freeze",
                               "EffectGamePlay/Effect_SpiderSlow"})
        EXPECT_TRUE(Resources::Has(effect)) << effect;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Rule* rule = nullptr;
        // Goes through the whole table without a break, so a later match would replace an earlier
        // one.
        for (const Rule& r : Rules())
            if (StartsWith(path, r.prefix)) rule = &r;
        // EXPECT lets a template without a rule still be built, run and checked for art; the null
        // test before the rule's call depends on this.
        EXPECT_NE(rule, nullptr) << path << " has no rule here: say what it must carry";
        // Made anew for each path and destroyed at the end of the round, so objects of one
        // template are not there when the next is built.
        Harness harness;
        // Capture begins before the template is created, so errors logged while it is being built
        // count as well as those from the frames.
        Log::StartCapture();
        GameObject* object = Resources::Instantiate(path, Vector3{0.f, 0.f, 0.f});
        // The rules look at the object after these steps, so references that the components fill
        // in when they start are in place by then.
        harness.Step(2);
        // Capture ends before the assert below, which could leave the function with the log still
        // being captured.
        std::vector<std::string> lines = Log::StopCapture();
        ASSERT_NE(object, nullptr);
        // Looks at index 0 alone: a line that begins with "[error]" fails, while one that has that
        // text further on, or begins with another level, passes.
        for (const std::string& line : lines) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
        if (rule) rule->check(*object, path);
        // Runs for each template after its rule, even if the rule stopped at an assert, because
        // that return leaves the rule's function and not this loop.
        ExpectAllArt(*object, path);
    }
    // Puts the shared data, state, preferences and log setting back, since other tests in the same
    // process use them too.
    DataController::Clear();
    GameManager::ResetToDefaults();
    PlayerPrefs::Close();
    Log::SetQuiet(false);
}
