// Steering and moving the chain: gestures, arrow keys and buttons, the quarter-turn rule, turning,
// the wall bounce and the per-frame move with its spacing correction.
#include "core/GameManager.h"
#include "desktop/Controls.h"
#include "gameplay/common/Directions.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>

using platform::GameObject;
using platform::GestureKind;
using platform::Vector2;

namespace {

// From `from` towards `to` by at most `maxStep`, landing exactly on `to` when it is nearer than the
// step. A negative step moves away from `to`.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    Vector2 d = to - from;
    float length = d.magnitude();
    if (length <= maxStep || length == 0.f) return to;
    return from + d / length * maxStep;
}

// Whether any key or pad button went down this frame: on nearly every frame none did, and asking
// the bindings for each action by name costs a search through them.
bool AnythingPressed() {
    return platform::Input::AnyKeyDown() != platform::KeyCode::None ||
           platform::Gamepad::AnyButtonDown() != platform::PadButton::None;
}

}  // namespace

void SwipeHeroes::OnEnable() {
    using platform::Gestures;
    subscriptions_ = {
        Gestures::Subscribe(GestureKind::SwipeStart, [this](const platform::Gesture& g) { On_SwipeStart(g); }),
        Gestures::Subscribe(GestureKind::Swipe, [this](const platform::Gesture& g) { On_Swipe(g); }),
        Gestures::Subscribe(GestureKind::SwipeEnd, [this](const platform::Gesture& g) { On_SwipeEnd(g); }),
        Gestures::Subscribe(GestureKind::DoubleTap, [this](const platform::Gesture& g) { On_Double(g); }),
    };
}

void SwipeHeroes::OnDisable() {
    for (int id : subscriptions_) platform::Gestures::Unsubscribe(id);
    subscriptions_.clear();
}

void SwipeHeroes::Update() {
    // Real time: requests are spaced as the player makes them, also while the stage waits for the
    // first one (Ready, when the game's time stands still).
    timeClick += platform::Time::unscaledDeltaTime;
    TakeQueuedTurn();
    if (AnythingPressed()) ReadKeys();
    MoveListPart();
}

void SwipeHeroes::ReadKeys() {
    // The steering keys: the arrows by default, with WASD, the D-pad and the left stick (see
    // Controls); the first of Up, Down, Right, Left pressed this frame counts.
    struct Key {
        const char* action;
        Direction direction;
    };
    static constexpr Key kKeys[] = {{Controls::kUp, Direction::Up},
                                    {Controls::kDown, Direction::Down},
                                    {Controls::kRight, Direction::Right},
                                    {Controls::kLeft, Direction::Left}};
    const platform::Bindings& controls = Controls::Active();
    for (const Key& k : kKeys) {
        if (!controls.Down(k.action)) continue;
        if (playerTurns && playerTurns(k.direction)) break;  // before AllowSteering, which may end Ready
        if (!platform::Pause::AllowSteering()) break;
        strDir = k.direction;
        checkMove();
        break;
    }
    // The skill key (Space, the pad's A) does what a double tap does.
    if (controls.Down(Controls::kSkill) && GameManager::tutorial != 0) OnclickSkill();
}

void SwipeHeroes::TakeQueuedTurn() {
    if (queuedTurn == Direction::None) return;
    // Whatever halts the game since the turn was asked for drops it.
    if (platform::Pause::PlayBlocked()) {
        queuedTurn = Direction::None;
        return;
    }
    if (timeClick < kClickInterval) return;
    Direction queued = queuedTurn;
    queuedTurn = Direction::None;
    strDir = queued;
    checkMove();
}

// ---- input ------------------------------------------------------------------------------------------

void SwipeHeroes::On_SwipeStart(const platform::Gesture&) { isStart = true; }

void SwipeHeroes::On_Swipe(const platform::Gesture& gesture) {
    if (!isStart) return;
    isStart = false;
    const Direction asked = Directions::FromName(gesture.swipe);
    if (isStop || (playerTurns && playerTurns(asked)) || !platform::Pause::AllowSteering()) return;
    strDir = asked;
    checkMove();
}

void SwipeHeroes::On_SwipeEnd(const platform::Gesture&) {}

void SwipeHeroes::On_Double(const platform::Gesture&) {
    if (GameManager::tutorial != 0) OnclickSkill();
}

void SwipeHeroes::OnclickArrowMove(int idDir) {
    if (isStop || (playerTurns && playerTurns(Directions::AtIndex(idDir))) || !platform::Pause::AllowSteering()) return;
    if (Direction d = Directions::AtIndex(idDir); d != Direction::None) strDir = d;
    checkMove();
    timeClick = 0.f;
}

// ---- turning ----------------------------------------------------------------------------------------

void SwipeHeroes::checkMove() {
    if (GameManager::tutorial == 0) return;
    if (timeClick < kClickInterval) {
        // Too soon after the last request: dropped, or with the turn buffer kept (the latest one
        // only) until the chain may turn again.
        if (turnBuffer) queuedTurn = strDir;
        return;
    }
    if (!IsTurnRefused()) {
        strDirOld = strDir;
        MoveFollowDir(strDirOld);
    }
    timeClick = 0.f;
}

bool SwipeHeroes::IsTurnRefused() {
    if (Directions::IsVertical(strDirOld)) {
        if (Direction across = Directions::HorizontalPart(strDir); across != Direction::None) {
            strDir = across;
            return false;
        }
        return Directions::IsVertical(strDir);
    }
    if (Directions::IsHorizontal(strDirOld)) {
        if (Direction across = Directions::VerticalPart(strDir); across != Direction::None) {
            strDir = across;
            return false;
        }
        return Directions::IsHorizontal(strDir);
    }
    return false;
}

void SwipeHeroes::MoveFollowDir(Direction _strDirOld) {
    MovePart* leader = Leader();
    if (!leader) return;
    posHead = leader->position();
    if (auto v = Directions::VectorOf(_strDirOld)) {
        dir = *v;
        MoveAllPart(posHead, dir);
    }
}

void SwipeHeroes::MoveAllPart(Vector2 pos, Vector2 direction) {
    for (size_t i = 0; i < listPart.size(); ++i) {
        if (i == 0) listPart[0]->SetDirection(direction);
        else listPart[i]->SetDirectionAndPointMove(pos, &listPart[i - 1]->gameObject());
    }
}

void SwipeHeroes::Turn(Direction d) {
    strDir = d;
    dir = *Directions::VectorOf(d);
    MoveAllPart(posHead, dir);
    strDirOld = strDir;
}

void SwipeHeroes::ChangeDirection() {
    MovePart* leader = Leader();
    if (!leader) return;
    Vector2 at = leader->position();
    if (Directions::IsVertical(strDirOld)) {
        at.y += strDirOld == Direction::Up ? -kBounceVertical : kBounceVertical;
        leader->SetPosition(at);
        posHead = at;
        Turn(posHead.x < 0.f ? Direction::Right : Direction::Left);
    } else {
        at.x += strDirOld == Direction::Right ? -kBounceHorizontal : kBounceHorizontal;
        leader->SetPosition(at);
        posHead = at;
        Turn(posHead.y < 0.f ? Direction::Up : Direction::Down);
    }
}

// ---- moving -----------------------------------------------------------------------------------------

float SwipeHeroes::Getspeed(const GameObject& trans, int index, float step) const {
    if (index < 1 || index >= Count()) return step;
    Vector2 me = trans.transform().position();
    Vector2 ahead = listPart[index - 1]->position();
    return SpacedStep(Vector2::Distance(me, ahead), step);
}

float SwipeHeroes::SpacedStep(float d, float step) {
    if (d > kSpacingFar) return step + (d / kSpacingFar - 1.f) * kSpacingGain;
    if (d < kSpacingNear) return step + (d / kSpacingNear - 1.f) * kSpacingGain;
    return step;
}

void SwipeHeroes::MoveListPart() {
    // A part can only leave the chain through RemoveList / RemoveListTail; one destroyed behind the
    // chain's back (a bug elsewhere) is dropped here so that indices stay right.
    for (size_t i = 0; i < listPart.size(); ++i) {
        if (listPart[i]) continue;
        platform::Log::ErrorOnce("SwipeHeroes.lostPart",
                                 "a hero left the chain without RemoveList; the chain closes up without it");
        listPart.erase(listPart.begin() + static_cast<long>(i));
        for (size_t k = i; k < listPart.size(); ++k) {
            if (HeroesController* hero = HeroOf(listPart[k].get())) hero->posList = static_cast<int>(k);
            if (k > 0 && listPart[k]) listPart[k]->SetTarget(&listPart[k - 1]->gameObject());
        }
        --i;
    }
    // A slow frame (the machine stalled) moves the chain in as many steps as 60 frames a second
    // would have taken, so that followers meet their way-points and their spacing correction —
    // which is per step, not per second — works as it does at full speed. At 60 frames a second
    // or more it is one step per frame.
    const float frame = platform::Time::deltaTime;
    const int steps = std::max(1, static_cast<int>(std::lround(frame / kStepTime)));
    const float step = GameManager::speed * frame / static_cast<float>(steps);
    for (int k = 0; k < steps; ++k) MoveChainStep(step);
}

// Each part's position is read once: the part ahead's new place is carried down the chain (it is
// what the part ahead would read back, see MovePart::MoveTo), which spares each follower two
// look-ups of world positions.
void SwipeHeroes::MoveChainStep(float step) {
    Vector2 ahead{};
    for (size_t i = 0; i < listPart.size(); ++i) {
        MovePart& part = *listPart[i];
        const Vector2 at = part.position();
        if (i == 0) {
            ahead = part.MoveTo(at + dir * step);
            continue;
        }
        float s = SpacedStep(Vector2::Distance(at, ahead), step);
        if (part.listPointMove.empty()) {
            part.checkDirectionTrust();
            ahead = part.MoveTo(at + dir * s);
            continue;
        }
        Vector2 point = part.listPointMove.front();
        ahead = part.MoveTo(MoveTowards(at, point, s));
        if (!part.isCalculator) {
            part.CalculatorDirectionTrust();
            part.isCalculator = true;
        }
        if (Vector2::Distance(ahead, point) <= 0.f) {
            part.listPointMove.erase(part.listPointMove.begin());
            part.isCalculator = false;
        }
    }
}
