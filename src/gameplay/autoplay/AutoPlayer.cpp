#include "gameplay/autoplay/AutoPlayer.h"

#include "core/GameManager.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/heroes/UISkillController.h"
#include "gameplay/hud/GamePlayScene.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/scene/Engine.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

using platform::Vector2;

namespace {

// What a drop lying on the field is worth to the bot, by its tag.
struct DropValue {
    std::string_view tag;
    float value;
};
constexpr DropValue kDrops[] = {
    {"HeroFood", 8.f}, {"Shield", 4.f}, {"Freeze", 3.f}, {"Bomb", 3.f},     {"Health", 3.f},
    {"Attack", 3.f},   {"Magnet", 2.f}, {"Treasures", 3.f}, {"Coin10", 2.5f}, {"Coin5", 1.5f},
    {"Coin", 1.f},
};
// A tag's first letter and length, folded into 0 … 63. Most objects on the field carry tags that
// no drop's folds into (enemies, heroes, untagged parts), which one bit then rules out.
constexpr unsigned TagFold(std::string_view tag) { return tag.empty() ? 0u : (static_cast<unsigned char>(tag[0]) + 7u * static_cast<unsigned>(tag.size())) & 63u; }
constexpr std::uint64_t kDropTagFolds = [] {
    std::uint64_t bits = 0;
    for (const DropValue& d : kDrops) bits |= std::uint64_t{1} << TagFold(d.tag);
    return bits;
}();
constexpr int kGoalRefreshFrames = 15;
constexpr size_t kMaxGoals = 200;  // drops looked at
constexpr size_t kNearGoals = 16;  // of which the bot weighs the nearest

// Appends the polyline a → b resampled every `step` along it, carrying `left` (the distance still
// to go before the next sample) from one piece to the next.
void Resample(Vector2 a, Vector2 b, float step, float& left, std::vector<Vector2>& out, size_t limit) {
    const float length = Vector2::Distance(a, b);
    if (length <= 0.f) return;
    const Vector2 u = (b - a) / length;
    float at = left;
    while (at <= length && out.size() < limit) {
        out.push_back(a + u * at);
        at += step;
    }
    left = at - length;
}

}  // namespace

void AutoPlayer::Awake() {
    swipe_ = GetComponent<SwipeHeroes>();
}

SwipeHeroes* AutoPlayer::StageChainToTake() {
    platform::Engine& engine = platform::Engine::Current();
    if (engine.activeSceneName() != GamePlayScene::kSceneName) return nullptr;
    auto* swipe = engine.FindObjectOfType<SwipeHeroes>();
    return swipe && swipe->Count() > 0 ? swipe : nullptr;
}

void AutoPlayer::Configure(Mode m, BotStrength s, uint64_t seed) {
    mode = m;
    strength = s;
    brain_ = BotBrain(BotSettings::For(s));
    rng_.seed(seed);
    // At once: the player's input of the frames before this component's first Update is its too.
    TakeHands(m == Mode::Player);
}

void AutoPlayer::OnDestroy() { TakeHands(false); }

void AutoPlayer::TakeHands(bool take) {
    SwipeHeroes* swipe = swipe_.get();
    UIGamePlay* hud = swipe ? swipe->GetComponent<UIGamePlay>() : nullptr;
    if (!swipe) return;
    if (!take) {
        if (mode != Mode::Player) return;
        swipe->playerTurns = nullptr;
        swipe->playerSkill = nullptr;
        if (hud) hud->playerPause = nullptr;
        return;
    }
    swipe->playerTurns = [this](Direction d) {
        if (making_) return false;
        asked_.push_back({frame_, ReplayRequest::Kind::Turn, d});
        return true;
    };
    swipe->playerSkill = [this] {
        if (making_) return false;
        asked_.push_back({frame_, ReplayRequest::Kind::Skill, Direction::None});
        return true;
    };
    if (hud)
        hud->playerPause = [this](bool pause) {
            if (making_) return false;
            asked_.push_back({frame_, pause ? ReplayRequest::Kind::Pause : ReplayRequest::Kind::Resume, Direction::None});
            return true;
        };
}

void AutoPlayer::Request(const ReplayRequest& request) {
    SwipeHeroes* swipe = swipe_.get();
    if (!swipe) return;
    if (onRequest) onRequest(request);
    making_ = true;
    UIGamePlay* hud = swipe->GetComponent<UIGamePlay>();
    switch (request.kind) {
        case ReplayRequest::Kind::Skill: swipe->OnclickSkill(); break;
        case ReplayRequest::Kind::Turn: swipe->OnclickArrowMove(Directions::IndexOf(request.direction)); break;
        case ReplayRequest::Kind::Pause:
            if (hud && !hud->paused()) hud->OnclickPause();
            break;
        case ReplayRequest::Kind::Resume:
            if (hud && hud->paused()) hud->Continue();
            break;
    }
    making_ = false;
}

// The player's requests of this frame, through the rules the chain applies to its own input.
void AutoPlayer::PlayerRequests() {
    SwipeHeroes* swipe = swipe_.get();
    if (!swipe) return;
    auto mayTurn = [swipe] { return swipe->timeClick >= SwipeHeroes::kClickInterval; };
    if (held_ != Direction::None) {
        if (platform::Pause::PlayBlocked()) held_ = Direction::None;
        else if (mayTurn()) {
            const Direction d = std::exchange(held_, Direction::None);
            Request({frame_, ReplayRequest::Kind::Turn, d});
        }
    }
    std::vector<ReplayRequest> asked = std::move(asked_);
    asked_.clear();
    for (ReplayRequest r : asked) {
        r.frame = frame_;
        if (r.kind != ReplayRequest::Kind::Turn) {
            Request(r);
            continue;
        }
        // A diagonal asks for its part across the way the chain goes.
        if (!Directions::IsGrid(r.direction)) {
            const Direction heading = swipe->strDirOld;
            r.direction = Directions::IsVertical(heading)     ? Directions::HorizontalPart(r.direction)
                          : Directions::IsHorizontal(heading) ? Directions::VerticalPart(r.direction)
                                                              : Direction::None;
            if (!Directions::IsGrid(r.direction)) continue;
        }
        if (mayTurn()) Request(r);
        else if (swipe->turnBuffer) held_ = r.direction;
    }
}

void AutoPlayer::Update() {
    ++frame_;
    if (mode == Mode::Player) {
        PlayerRequests();
        return;
    }
    if (mode == Mode::Replay) {
        while (next_ < script.size() && script[next_].frame <= frame_) {
            ReplayRequest r = script[next_++];
            r.frame = frame_;
            Request(r);
        }
        return;
    }
    if (frame_ % kGoalRefreshFrames == 0) RefreshGoals();
    if (frame_ % DecisionInterval() == 0) Think();
}

void AutoPlayer::RefreshGoals() {
    goals_.clear();
    if (strength == BotStrength::Poor) return;  // the poor bot does not look for drops
    const bool chainFull = swipe_ && swipe_->Count() >= GameManager::maxHeroBattle;
    for (platform::GameObject* o : platform::Engine::Current().AllObjects(false)) {
        if (goals_.size() >= kMaxGoals) break;
        if (!(kDropTagFolds >> TagFold(o->tag) & 1u)) continue;
        for (const DropValue& d : kDrops) {
            if (!o->CompareTag(d.tag)) continue;
            if (d.tag == "HeroFood" && chainFull) break;
            Vector2 p = o->transform().position();
            if (std::fabs(p.x) < GamePlayScene::kFieldHalf && std::fabs(p.y) < GamePlayScene::kFieldHalf)
                goals_.push_back({p, d.value});
            break;
        }
    }
    // The nearest few only: each is weighed at every step of every path searched.
    if (goals_.size() > kNearGoals && swipe_ && swipe_->Leader()) {
        const Vector2 head = swipe_->Leader()->position();
        std::nth_element(goals_.begin(), goals_.begin() + kNearGoals, goals_.end(),
                         [head](const BotView::Goal& a, const BotView::Goal& b) {
                             return Vector2::Distance(a.position, head) < Vector2::Distance(b.position, head);
                         });
        goals_.resize(kNearGoals);
    }
}

// The enemy component found on the object at the last look, while it is still there (still in
// the object's list, alive, the same one by its creation number): it is still the first the
// object holds, since components only join at the end of the list and one that has gone never
// comes back. Otherwise the object is asked again.
EnemiesController* AutoPlayer::EnemyOf(platform::GameObject& object, const Seen* last) const {
    if (last && last->enemy) {
        const platform::Component* kept = last->enemy;
        for (const auto& c : object.components())
            if (c.get() == kept) {
                if (c->alive() && c->serial() == last->enemySerial) return last->enemy;
                break;
            }
    }
    return object.GetComponent<EnemiesController>();
}

// The hero on the index-th part of the chain, kept while the part's fighter is the same one.
HeroesController* AutoPlayer::HeroOf(size_t index, const MovePart* part) {
    if (heroes_.size() <= index) heroes_.resize(index + 1);
    Hero& kept = heroes_[index];
    const Fighter* fighter = part ? part->fighter.get() : nullptr;
    if (!fighter) return nullptr;
    if (fighter != kept.fighter || fighter->serial() != kept.serial)
        kept = {fighter, fighter->serial(), SwipeHeroes::HeroOf(part)};
    return kept.hero;
}

const BotView& AutoPlayer::Look() {
    // A fresh view, its lists emptied but keeping the room they have grown.
    BotView fresh;
    fresh.body.swap(view_.body);
    fresh.enemies.swap(view_.enemies);
    fresh.goals.swap(view_.goals);
    BotView& view = view_ = std::move(fresh);
    view.body.clear();
    view.enemies.clear();
    view.goals.clear();
    SwipeHeroes* swipe = swipe_.get();
    if (!swipe || swipe->listPart.empty() || !swipe->listPart[0]) return view;
    view.fieldHalf = GamePlayScene::kFieldHalf;
    view.head = swipe->listPart[0]->position();
    view.heading = swipe->strDirOld;
    view.speed = GameManager::speed;

    // The chain's body along its path: each follower, then the way-points it has still to pass
    // before it reaches the place of the one ahead (the leading ones of its list that the one
    // ahead has not got), walked from the leader backwards.
    std::vector<Vector2>& polyline = polyline_;
    polyline.assign(1, view.head);
    const auto& parts = swipe->listPart;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!parts[i] || !parts[i - 1]) break;
        const auto& mine = parts[i]->listPointMove;
        const size_t ahead = parts[i - 1]->listPointMove.size();
        const size_t own = mine.size() > ahead ? mine.size() - ahead : 0;
        for (size_t k = own; k-- > 0;) polyline.push_back(mine[k]);
        polyline.push_back(parts[i]->position());
    }
    const size_t limit = parts.size() * 6 + 4;
    view.body.push_back(view.head);
    float left = BotBrain::kStep;
    for (size_t i = 1; i < polyline.size(); ++i) Resample(polyline[i - 1], polyline[i], BotBrain::kStep, left, view.body, limit);

    // The heroes' reach and damage.
    float damage = 0.f;
    for (size_t i = 0; i < parts.size(); ++i)
        if (HeroesController* hero = HeroOf(i, parts[i].get())) damage += hero->crrDamage / std::max(hero->timeAtk, 0.1f);
    view.chainDamage = damage;
    if (HeroesController* leader = HeroOf(0, parts[0].get())) {
        view.reach = std::clamp(leader->isAtkFront ? leader->distance + leader->radius : leader->radius, 1.5f, 6.f);
        view.leaderHealth = leader->healthMax > 0.f ? leader->currentHealth / leader->healthMax : 1.f;
    }

    // The enemies, with their velocities since the last look. The list keeps its order from one
    // look to the next, so each is looked for first just after where the one before it was.
    const float dt = static_cast<float>(frame_ - seenFrame_) * platform::Time::deltaTime;
    seeing_.clear();
    size_t hint = 0;
    for (const auto& ref : GameManager::AllEnemies) {
        platform::GameObject* o = ref.get();
        if (!o) continue;
        const unsigned long long serial = o->serial();
        const Seen* last = nullptr;
        for (size_t n = 0, count = seen_.size(); n < count; ++n) {
            const size_t j = hint + n < count ? hint + n : hint + n - count;
            if (seen_[j].serial == serial) {
                last = &seen_[j];
                hint = j + 1;
                break;
            }
        }
        EnemiesController* enemy = EnemyOf(*o, last);
        if (enemy && enemy->isDeath) continue;
        BotView::Enemy e;
        e.position = o->transform().position();
        e.health = enemy ? enemy->currentHealth : 0.f;
        if (enemy && enemy->isAtk) e.reach = enemy->isAtkFront ? enemy->distance + enemy->radius : enemy->radius;
        e.armed = true;
        if (last && dt > 0.f) e.velocity = (e.position - last->position) / dt;
        view.enemies.push_back(e);
        seeing_.push_back({serial, e.position, enemy, enemy ? enemy->serial() : 0});
    }
    std::swap(seen_, seeing_);
    seenFrame_ = frame_;
    view.goals = goals_;
    view.skillReady = swipe->_UISkill && !swipe->_UISkill->isSkill && !platform::Pause::PlayBlocked();
    return view;
}

void AutoPlayer::Think() {
    SwipeHeroes* swipe = swipe_.get();
    if (!swipe || swipe->isStop || swipe->listPart.empty()) return;
    const bool ready = platform::Pause::IsHeld(platform::PauseReason::Ready);
    // Nothing to steer while the game is halted, except the opening "Ready" that a turn ends.
    if (platform::Pause::AnyHeld() && !ready) return;
    const BotView& view = Look();
    BotDecision decision = brain_.Decide(view);
    if (ready && decision.turn == Direction::None) {
        const Direction left = BotBrain::LeftOf(view.heading), right = BotBrain::RightOf(view.heading);
        decision.turn = brain_.ScorePath(view, {left, left}) >= brain_.ScorePath(view, {right, right}) ? left : right;
    }
    // The poor bot looks away now and then and misses a turn it should have made.
    if (strength == BotStrength::Poor && std::uniform_int_distribution<int>(0, 3)(rng_) == 0) decision.turn = Direction::None;
    if (Directions::IsGrid(decision.turn)) Request({frame_, ReplayRequest::Kind::Turn, decision.turn});
    if (decision.skill && strength == BotStrength::Good) Request({frame_, ReplayRequest::Kind::Skill, Direction::None});
}
