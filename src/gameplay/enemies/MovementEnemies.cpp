/*
 * Drives a chain of enemies frame by frame. Update drops lost members, looks ahead of the head
 * with rays and then either turns the chain early or checks whether the leg's target is reached;
 * in both cases MoveListPart then does the moving. Legs are handed over through each member's
 * `listPointMove`: MoveAllPart and ClearListPoint give out the points, and MoveListPart walks to
 * the front one and removes it on arrival. `pos` and `isHavePos` hold the head's current target.
 * An idle chain skips all this and turns on a timer.
 */
#include "gameplay/enemies/MovementEnemies.h"

#include "gameplay/common/MovePart.h"
#include "gameplay/enemies/EnemiesController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/time/Time.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

using platform::GameObject;
using platform::Vector2;

namespace {

int HeroMask() {
    static const int mask = platform::LayerMask::GetMask({"Hero"});
    return mask;
}

int WallMask() {
    static const int mask = platform::LayerMask::GetMask({"Wall"});
    return mask;
}

// A layer index, to be compared with an object's `layer`; the masks above are bit sets for the
// rays, so the two can't be swapped.
int WallLayer() {
    static const int layer = platform::LayerMask::NameToLayer("Wall");
    return layer;
}

// From `from` towards `to` by at most `maxStep`, landing exactly on `to` when it is nearer than the
// step. A negative step moves away from `to`.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    Vector2 d = to - from;
    float length = d.magnitude();
    // The zero test matters for a negative step: there a length of 0 is not below the step, and
    // the division below would be by zero.
    if (length <= maxStep || length == 0.f) return to;
    return from + d / length * maxStep;
}

EnemiesController* EnemyOf(const MovePart* part) {
    return part ? part->gameObject().GetComponent<EnemiesController>() : nullptr;
}

}  // namespace

void MovementEnemies::Awake() {
    // The template lists the head itself; a head built without its entry still moves itself.
    if (listPart.empty())
        if (auto* own = GetComponent<MovePart>()) listPart.emplace_back(own);
}

// The size of `listPart` decides the first leg here, so the members must have joined the chain
// before Start runs.
void MovementEnemies::Start() {
    checkRandomMove();
    if (isIdle) RandomDirection();
}

MovePart* MovementEnemies::Head() const { return listPart.empty() ? nullptr : listPart.front().get(); }

// ---- speed, death, freeze, pause --------------------------------------------------------------------

void MovementEnemies::CalculatorSpeed() {
    // An empty list would divide by zero below.
    if (listPart.empty()) return;
    float sum = 0.f;
    for (const auto& part : listPart)
        if (EnemiesController* enemy = EnemyOf(part.get())) sum += enemy->speed;
    // The divisor is the whole list, so an entry without an EnemiesController counts as speed 0.
    // Speeds of 2, 2 and 3.5 give 7.5 / 3 = 2.5 for the chain.
    speed = crrSpeed = sum / static_cast<float>(listPart.size());
}

void MovementEnemies::RemoveEnemyTail(MovePart* obj) {
    int a = -1;
    for (int i = 0; i < Count(); ++i)
        if (listPart[static_cast<size_t>(i)].get() == obj) a = i;
    if (a < 0) return;
    // Going from the back keeps the lower indices valid while entries are erased. With three
    // members and `obj` at 1, entries 2 and 1 die in that order and the head walks on alone.
    for (int j = Count() - 1; j >= a; --j) {
        // Held raw for the call: a dying member's object stays in memory until the frame ends.
        MovePart* member = listPart[static_cast<size_t>(j)].get();
        // The entry goes before DeathDrop, so whatever the death sets off already sees the chain
        // without this member.
        listPart.erase(listPart.begin() + j);
        if (EnemiesController* enemy = EnemyOf(member)) enemy->DeathDrop();
    }
    if (!listPart.empty()) CalculatorSpeed();
}

void MovementEnemies::Freeze(float time) {
    hsSpeed = 0.f;
    for (const auto& part : listPart)
        if (EnemiesController* enemy = EnemyOf(part.get())) enemy->ShowEffectFreeze();
    // Without the cancel the timer of an earlier freeze would end this one too soon: 3 s asked for
    // at 0 and again at 2 must end at 5, not at 3.
    CancelInvoke(kAfterFreeze);
    Invoke(kAfterFreeze, time, [this] { AfterFreeze(); });
}

void MovementEnemies::AfterFreeze() {
    hsSpeed = 1.f;
    CalculatorSpeed();
}

// Only `crrSpeed` is cleared; `speed` keeps the average that Continue puts back.
void MovementEnemies::StopNow() { crrSpeed = 0.f; }
void MovementEnemies::Continue() { crrSpeed = speed; }

// ---- legs -------------------------------------------------------------------------------------------

void MovementEnemies::checkRandomMove() {
    if (listPart.size() < 2) {
        RandomMove();
        return;
    }
    MovePart* head = Head();
    if (!head) return;
    isHavePos = true;
    // The target is straight below the head, so a head at (3, 4) walks to (3, −10). `rdDir` is not
    // advanced, so the leg after this one is horizontal.
    pos = {head->position().x, kNewChainY};
    MoveAllPart(pos, Vector2::down());
    dirTrust = Vector2::down();
}

// Down → right → up → left → down, every 3 seconds.
void MovementEnemies::RandomDirection() {
    if (dirTrust == Vector2::left()) dirTrust = Vector2::down();
    else if (dirTrust == Vector2::down()) dirTrust = Vector2::right();
    else if (dirTrust == Vector2::right()) dirTrust = Vector2::up();
    else dirTrust = Vector2::left();
    for (const auto& part : listPart)
        if (part) part->SetDirectionEnemies(dirTrust);
    // Each call books the next one, which keeps the turning going.
    Invoke(kRandomDirection, kIdleTurn, [this] { RandomDirection(); });
}

void MovementEnemies::RandomMove() {
    if (rdDir % 2 != 0) RandomMoveY();
    else RandomMoveX();
    // Set again for every leg, because ArriveAt and Turn clear it before they come here; ArriveAt
    // ignores `pos` while it is false.
    isHavePos = true;
    ++rdDir;
}

void MovementEnemies::RandomMoveX() {
    MovePart* head = Head();
    if (!head) return;
    Vector2 at = head->position();
    int side = platform::Random::Range(0, 2);
    // Between −8 and 8 the draw alone decides the side. Past the limit both draws agree: at x = 9,
    // `9 <= 8` and `9 < -8` are both false, so the head goes left.
    bool right = side == 0 ? at.x <= kSideLimit : at.x < -kSideLimit;
    float offset = right ? platform::Random::Range(kLegMin, kLegMax) : platform::Random::Range(-kLegMax, -kLegMin);
    // A head at 5 with an offset of 10 would aim at 15 and gets 12. Only x changes, which keeps
    // the leg straight.
    float x = platform::Mathf::Clamp(at.x + offset, -kTargetLimit, kTargetLimit);
    pos = {x, at.y};
    dirTrust = x < at.x ? Vector2::left() : Vector2::right();
    MoveAllPart(pos, dirTrust);
}

void MovementEnemies::RandomMoveY() {
    MovePart* head = Head();
    if (!head) return;
    Vector2 at = head->position();
    int side = platform::Random::Range(0, 2);
    // The same rule as in RandomMoveX. At y = −9 both draws give up, and an offset of 7 sets the
    // target at −2.
    bool up = side == 0 ? at.y <= kSideLimit : at.y < -kSideLimit;
    float offset = up ? platform::Random::Range(kLegMin, kLegMax) : platform::Random::Range(-kLegMax, -kLegMin);
    float y = platform::Mathf::Clamp(at.y + offset, -kTargetLimit, kTargetLimit);
    pos = {at.x, y};
    dirTrust = y < at.y ? Vector2::down() : Vector2::up();
    MoveAllPart(pos, dirTrust);
}

void MovementEnemies::MoveAllPart(Vector2 point, Vector2 direction) {
    for (size_t i = 0; i < listPart.size(); ++i) {
        MovePart* part = listPart[i].get();
        if (!part) continue;
        // The head has nobody to follow and is passed its own object; each other member is passed
        // the object of the one ahead. A member whose predecessor is gone is left out.
        if (i == 0) part->SetDirectionAndPointMoveLeader(point, &part->gameObject(), direction);
        else if (MovePart* ahead = listPart[i - 1].get()) part->SetDirectionAndPointMove(point, &ahead->gameObject());
    }
}

void MovementEnemies::MoveToPoint() {
    MovePart* head = Head();
    if (!isHavePos || !head) return;
    ArriveAt(head->position());
}

void MovementEnemies::ArriveAt(Vector2 head) {
    // An exact match can be asked for because MoveTowards returns the target itself on the last
    // step. Unlike Turn, this path clears no lists: members further back may still be on their way
    // to the old corner.
    if (isHavePos && Vector2::Distance(head, pos) <= 0.f) {
        isHavePos = false;
        RandomMove();
    }
}

void MovementEnemies::ClearListPoint() {
    MovePart* head = Head();
    if (!head) return;
    Vector2 turnAt = head->position();
    for (size_t i = 0; i < listPart.size(); ++i) {
        MovePart* part = listPart[i].get();
        if (!part) continue;
        // The head's list stays empty, as it already stands at the turn; the others get that place
        // as their point and walk up to it before turning.
        part->listPointMove.clear();
        if (i > 0)
            if (MovePart* ahead = listPart[i - 1].get()) part->SetDirectionAndPointMove(turnAt, &ahead->gameObject());
    }
}

// ---- each frame -------------------------------------------------------------------------------------

void MovementEnemies::Update() {
    if (isIdle) return;
    DropLostMembers();
    MovePart* head = Head();
    if (!head) return;
    Vector2 from = head->position();
    // One ray looks for both, the nearest first: a wall within 0.5 or a hero within 2. Only a hero
    // nearer than 0.5 can hide a wall that matters, and then a second ray looks past it.
    platform::RaycastHit2D first = platform::Physics2D::Raycast(from, dirTrust, kHeroRay, HeroMask() | WallMask());
    // The mask covers two layers, so the layer of what was struck tells wall from hero.
    bool firstIsWall = first && first.collider->gameObject().layer == WallLayer();
    platform::RaycastHit2D heroAhead = first && !firstIsWall ? first : platform::RaycastHit2D{};
    platform::RaycastHit2D wallAhead = firstIsWall && first.distance <= kWallRay ? first : platform::RaycastHit2D{};
    // With a hero at 0.3 and a wall at 0.45 the first ray reports the hero only. The second one
    // finds the wall, and the chain turns even if the hero pause is still running.
    if (heroAhead && heroAhead.distance < kWallRay)
        wallAhead = platform::Physics2D::Raycast(from, dirTrust, kWallRay, WallMask());
    hit = heroAhead.collider;
    hit2 = wallAhead.collider;
    currentTime += platform::Time::deltaTime;
    // A wall turns the chain at once and leaves `currentTime` alone. A hero seen during the pause
    // falls through to the last branch, and the chain walks on towards it.
    if (wallAhead) {
        Turn();
    } else if (heroAhead && currentTime >= kHeroTurnPause) {
        currentTime = 0.f;
        Turn();
    } else {
        ArriveAt(from);  // the head has not moved since `from` was read
        MoveListPart();
    }
}

void MovementEnemies::Turn() {
    isHavePos = false;
    // Must come before RandomMove: clearing afterwards would wipe the new leg's points.
    ClearListPoint();
    RandomMove();
    MoveListPart();
}

// Members leave the list only through RemoveEnemyTail; one destroyed behind the chain's back (a
// fault elsewhere) is dropped here, so no entry points at a destroyed member.
void MovementEnemies::DropLostMembers() {
    for (size_t i = 0; i < listPart.size(); ++i) {
        if (listPart[i]) continue;
        platform::Log::ErrorOnce("MovementEnemies.lostMember",
                                 "an enemy left its chain without RemoveEnemyTail; the chain closes up without it");
        listPart.erase(listPart.begin() + static_cast<long>(i));
        for (size_t k = i; k < listPart.size(); ++k)
            if (k > 0 && listPart[k] && listPart[k - 1]) listPart[k]->SetTarget(&listPart[k - 1]->gameObject());
        // The next entry has slid into this index and must be looked at too. At index 0 the
        // unsigned value wraps round and the loop's `++i` brings it back to 0.
        --i;
    }
}

float MovementEnemies::Getspeed(const GameObject& trans, int index, float step) const {
    // The head, an index outside the list and a member whose predecessor is gone keep the plain
    // step.
    if (index < 1 || index >= Count()) return step;
    MovePart* ahead = listPart[static_cast<size_t>(index - 1)].get();
    if (!ahead) return step;
    return SpacedStep(Vector2::Distance(trans.transform().position(), ahead->position()), step);
}

float MovementEnemies::SpacedStep(float d, float step) {
    // At d = 1.56 this adds (1.2 − 1) × 0.0625 = 0.0125. At d = 0.61 the line below takes off
    // 0.03125, so a step of 0.02 becomes −0.01125 and the member backs away. From 1.32 to 1.4 the
    // step stays as it is.
    if (d > kSpacingFar) return step + (d / kCatchUpDivisor - 1.f) * kSpacingGain;
    if (d < kSpacingNear) return step + (d / kFallBackDivisor - 1.f) * kSpacingGain;
    return step;
}

// Each member's position is read once: the new place of the member ahead is carried down the
// chain (what it would read back, see MovePart::MoveTo).
void MovementEnemies::MoveListPart() {
    // Zero while paused or frozen, yet the members behind the head can still move by the spacing
    // correction, which is added to the step.
    float step = crrSpeed * platform::Time::deltaTime * hsSpeed;
    Vector2 ahead{};
    bool aheadKnown = false;  // false: the member ahead is gone, so no spacing correction
    for (size_t i = 0; i < listPart.size(); ++i) {
        MovePart* part = listPart[i].get();
        if (!part) {
            aheadKnown = false;
            continue;
        }
        const Vector2 at = part->position();
        // `ahead` is where the previous member stands after its move in this frame, not before it.
        float s = i == 0 || !aheadKnown ? step : SpacedStep(Vector2::Distance(at, ahead), step);
        aheadKnown = true;
        if (part->listPointMove.empty()) {
            if (i > 0) part->checkDirectionTrust();
            ahead = part->MoveTo(at + dirTrust * s);
            continue;
        }
        Vector2 point = part->listPointMove.front();
        ahead = part->MoveTo(MoveTowards(at, point, s));
        // The direction is worked out once per point; reaching the point clears the flag for the
        // next one.
        if (!part->isCalculator) {
            part->CalculatorDirectionTrust();
            part->isCalculator = true;
        }
        // The rest of the step is not carried past the point: with 0.01 to go and a step of 0.03
        // the member moves 0.01 in this frame.
        if (Vector2::Distance(ahead, point) <= 0.f) {
            part->listPointMove.erase(part->listPointMove.begin());
            part->isCalculator = false;
        }
    }
}
