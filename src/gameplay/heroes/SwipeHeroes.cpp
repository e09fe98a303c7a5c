// The chain itself: building it when the stage starts, adding heroes, closing gaps, cutting the
// tail and losing. Steering and moving are in SwipeHeroesSteering.cpp.
#include "gameplay/heroes/SwipeHeroes.h"

#include "core/GameManager.h"
#include "core/SetDataHeroes.h"
#include "desktop/DesktopSettings.h"
#include "gameplay/common/Directions.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/UISkillController.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <fmt/format.h>

#include <algorithm>

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Joined with an entry of `nameHero`: id 1 gives "HeroesLeader/Leader_Hero_Kai" for a leader and
// "HeroesTail/Hero_Kai" for a follower.
constexpr const char* kLeaderPath = "HeroesLeader/Leader_";
constexpr const char* kTailPath = "HeroesTail/";

}  // namespace

// Collects the sibling components and starting values that Start relies on when it builds the
// chain. The shield is the base 50 plus the support item's level, so level 3 gives 53.
void SwipeHeroes::Awake() {
    _UIGamePlay = GetComponent<UIGamePlay>();
    setDataHr = GetComponent<SetDataHeroes>();
    _UISkill = GetComponent<UISkillController>();
    hpShield = kBaseShield + static_cast<float>(GameManager::levelItemSupport[kShieldSupportItem]);
    strDir = strDirOld = Direction::Down;
    dir = Vector2::down();
    turnBuffer = DesktopSettings::Current().turnBuffer;
}

void SwipeHeroes::Start() { SpawnHero(); }

MovePart* SwipeHeroes::Leader() const { return listPart.empty() ? nullptr : listPart.front().get(); }

// The fighter of a part need not be a hero: the cast then yields nullptr, as it does for a null
// part, so callers test the result.
HeroesController* SwipeHeroes::HeroOf(const MovePart* part) {
    return part ? dynamic_cast<HeroesController*>(part->fighter.get()) : nullptr;
}

// Returns -1 for a part outside the chain. Null is turned away first, since it could otherwise
// match an entry whose reference is empty.
int SwipeHeroes::IndexOf(const MovePart* part) const {
    if (!part) return -1;
    for (size_t i = 0; i < listPart.size(); ++i)
        if (listPart[i].get() == part) return static_cast<int>(i);
    return -1;
}

void SwipeHeroes::SetCount() {
    if (_UIGamePlay) _UIGamePlay->SetCountHero(Count());
}

// ---- building -------------------------------------------------------------------------------------

void SwipeHeroes::SpawnHero() {
    // The leader must come first: SpawnHeroTail places each hero behind the last part and gives up
    // on an empty chain. The heroes then line up in the order of the run's list.
    SpawnHeroLeader();
    // A copy: hero food may change the run's list while the chain is being built.
    const std::vector<int> heroes = GameManager::listHeroBattle;
    for (int id : heroes) SpawnHeroTail(id);
}

void SwipeHeroes::SpawnHeroLeader() {
    int id = GameManager::idHeroLeader;
    if (id < 0 || id >= static_cast<int>(nameHero.size())) {
        platform::Log::Error("the leader's hero id {} is not one of 0 … 9 (stored progress?); Ahelaza leads instead",
                             id);
        // Only this local id falls back to 0; the stored leader id keeps its value.
        id = 0;
    }
    GameObject* leader = platform::Resources::Instantiate(kLeaderPath + nameHero[id]);
    HeroesController* hero = leader ? leader->GetComponent<HeroesController>() : nullptr;
    MovePart* part = leader ? leader->GetComponent<MovePart>() : nullptr;
    if (!hero || !part) {
        platform::Log::Error("the leader template '{}{}' has no HeroesController and MovePart; the stage has no chain",
                             kLeaderPath, nameHero[id]);
        return;
    }
    // Capped at the same limit SpawnHeroTail applies, so heroes that will not fit do not push the
    // start lower.
    const int parts = std::min(GameManager::maxHeroBattle, 1 + static_cast<int>(GameManager::listHeroBattle.size()));
    const Vector2 start = StartPosition(parts);
    leader->transform().SetPosition(Vector3{start.x, start.y, 0.f});
    heroConLeader = hero;
    hero->swipeHero = this;
    hero->posList = 0;
    SetDataHero(hero, id);
    checkBuffShield(hero);
    if (_cam) _cam->SetTarget(0, leader);
    posLeader = leader;
    posHead = leader->transform().position();
    listPart.emplace_back(part);
    MoveAllPart(posHead, Vector2::down());
    SetCount();
}

// With a spacing of 1.25, eight heroes need 7 × 1.25 = 8.75 above the leader, so it may start no
// higher than 7.5 − 8.75 = −1.25. Five heroes need only 5, which allows up to 2.5, and a
// `startLeader` at height 0 is kept.
Vector2 SwipeHeroes::StartPosition(int parts) const {
    const float tail = distanceHero * static_cast<float>(std::max(0, parts - 1));
    return {startLeader.x, std::min(startLeader.y, kStartTailTop - tail)};
}

void SwipeHeroes::SpawnHeroTail(int idHr) {
    if (Count() >= GameManager::maxHeroBattle) return;
    MovePart* last = listPart.empty() ? nullptr : listPart.back().get();
    if (!last) return;  // no leader: SpawnHeroLeader has said why
    if (idHr < 0 || idHr >= static_cast<int>(nameHero.size())) {
        platform::Log::Error("hero id {} is not one of 0 … 9; no hero joins the chain", idHr);
        return;
    }
    GameObject* object = platform::Resources::Instantiate(kTailPath + nameHero[idHr]);
    HeroesController* hero = object ? object->GetComponent<HeroesController>() : nullptr;
    MovePart* part = object ? object->GetComponent<MovePart>() : nullptr;
    if (!hero || !part) {
        platform::Log::Error("the tail template '{}{}' has no HeroesController and MovePart; no hero joins",
                             kTailPath, nameHero[idHr]);
        if (object) platform::Destroy(object);
        return;
    }
    hero->swipeHero = this;
    // Read before the part is appended, so the count is the index the hero is about to get.
    hero->posList = Count();
    SetDataHero(hero, idHr);

    Vector2 at = last->position();
    // The newcomer starts with the way-points of the part it joins behind, so that it follows the
    // same turns.
    part->listPointMove = last->listPointMove;
    posHead = Leader()->position();
    float d = distanceHero;
    // One spacing behind the last part, against the way it faces.
    std::optional<Vector2> facing = Directions::VectorOf(last->DirTrust());
    if (facing) {
        // For a last part at (0, 2) facing (0, −1), the new hero stands at (0, 3.25).
        Vector2 place = at - *facing * d;
        part->SetDirectionAndPointMove(posHead, &last->gameObject());
        object->transform().SetPosition(Vector3{place.x, place.y, 0.f});
    }  // else the template's own position, with no extra way-point
    listPart.emplace_back(part);
    SetCount();
}

bool SwipeHeroes::checkBuffHp() const { return GameManager::idBuffGamePlay[GameManager::kBoostHealth] != 0; }

bool SwipeHeroes::checkBuffAtkSpeed() const {
    return GameManager::idBuffGamePlay[GameManager::kBoostAttackSpeed] != 0;
}

void SwipeHeroes::checkBuffShield(HeroesController* _hero) {
    if (_hero && GameManager::idBuffGamePlay[GameManager::kBoostShield] != 0) _hero->BuffShield(hpShield);
}

// Pushes one hero's stats from the shared calculator into the hero. SetDataInfo must run first,
// because it fills the fields read below, and the next hero's call reuses the same calculator. The
// skin goes to the skeleton on the first child, if there is one: skin id 3 selects "set 3".
void SwipeHeroes::SetDataHero(HeroesController* _heroCon, int _idHr) {
    if (!_heroCon) return;
    if (!setDataHr) {
        platform::Log::ErrorOnce("SwipeHeroes.noSetDataHeroes",
                                 "the stage object has no SetDataHeroes next to SwipeHeroes; heroes keep empty stats");
        return;
    }
    SetDataHeroes& calc = *setDataHr;
    calc.SetDataInfo(_idHr, checkBuffHp(), checkBuffAtkSpeed());
    _heroCon->SetData(calc.sumHp, calc.sumAtk, calc.sumArmor, calc.timeAtk, calc.radius, calc.distance,
                      calc.damageSkill, calc.percentSpeedBullet, calc.quality);
    platform::Transform& root = _heroCon->transform();
    if (root.childCount() > 0)
        if (auto* skeleton = root.GetChild(0)->gameObject().GetComponent<platform::SkeletonAnimation>())
            skeleton->SetSkin(fmt::format("set {}", calc.idSkin));
}

// ---- shrinking --------------------------------------------------------------------------------------

void SwipeHeroes::RemoveList(MovePart* obj) {
    // The places are recorded before anything changes, indexed by the old order. If hero 2 of a
    // chain of five leaves, old heroes 3 and 4 become 2 and 3 and take the places recorded for 2
    // and 3.
    std::vector<Vector3> positions;
    positions.reserve(listPart.size());
    for (const auto& part : listPart) positions.push_back(part->transform().position());
    int a = IndexOf(obj);
    if (a < 0) return;
    if (a == 0) {
        platform::Log::Error("RemoveList was asked to remove the leader; the leader stays (its death ends the stage)");
        return;
    }
    posHead = Leader()->position();
    // Runs from the tail forwards so that each part receives the old way-points of the one ahead.
    // In the other direction, the removed part's list would be handed down to everyone behind it.
    for (int i = Count() - 1; i >= a + 1; --i) listPart[i]->listPointMove = listPart[i - 1]->listPointMove;
    // This drops the part from the chain only; unlike RemoveListTail, nothing here destroys its
    // object.
    listPart.erase(listPart.begin() + a);
    // Renumbers the heroes that moved up and links each to its new predecessor. As `a` is at least
    // 1, `k - 1` is a valid index; when the last hero left, the loop has nothing to do. Going
    // backwards, each part is handled before the one ahead of it is moved.
    for (int k = Count() - 1; k >= a; --k) {
        MovePart& part = *listPart[k];
        MovePart& ahead = *listPart[k - 1];
        if (HeroesController* hero = HeroOf(&part)) hero->posList = k;
        ahead.CalculatorDir();
        // When the part ahead has no grid direction, this one keeps its present position and only
        // its target changes.
        if (Directions::IsGrid(ahead.DirTrust())) part.transform().SetPosition(positions[k]);
        part.SetTarget(&ahead.gameObject());
    }
    SetCount();
}

void SwipeHeroes::RemoveListTail(MovePart* obj) {
    int a = IndexOf(obj);
    if (a < 0) return;
    if (a == 0) {
        platform::Log::Error("RemoveListTail was asked to cut at the leader; the chain stays as it is");
        return;
    }
    // Cutting from the end keeps the remaining indices valid while entries are erased: a cut at 3
    // in a chain of six removes 5, 4 and 3. The event is sent before the object is destroyed, as
    // it needs the hero.
    for (int j = Count() - 1; j >= a; --j) {
        MovePart* part = listPart[j].get();
        if (HeroesController* hero = HeroOf(part)) hero->SendEventDeath();
        platform::Destroy(&part->gameObject());
        listPart.erase(listPart.begin() + j);
    }
    SetCount();
}

// Index 0 is skipped, since the leader's own death leads here. The tail is walked from the end, so
// a hero that drops out shifts only parts already visited. The HUD is told last, after the tail
// has been dealt with.
void SwipeHeroes::Lose() {
    isStop = true;
    for (int i = Count() - 1; i >= 1; --i) {
        if (i >= Count()) continue;  // an earlier death took more than one part with it
        MovePart* part = listPart[i].get();
        if (HeroesController* hero = HeroOf(part)) hero->Death(false);
    }
    if (_UIGamePlay) _UIGamePlay->Lose();
}
