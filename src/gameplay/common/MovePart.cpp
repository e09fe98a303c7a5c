/*
 * Keeps a chain member's facing, walk animation, fighter and way-point queue in step. A turn goes
 * through SetDirection or Face, and both pass the new dir on to the fighter. Queueing a way-point
 * or changing the target only clears isCalculator and leaves the turn for later, except for a
 * leader, which turns at once. Way-points are added and read here but not removed, so whoever
 * moves the member has to take off those it has reached.
 */
#include "gameplay/common/MovePart.h"

#include "gameplay/common/Directions.h"
#include "gameplay/common/GraphicController.h"
#include "gameplay/common/Fighter.h"

void MovePart::Awake() {
    trans = &gameObject();
    if (!graphicCon) graphicCon = gameObject().GetComponentInChildren<GraphicController>(true);
    fighter = GetComponent<Fighter>();
}

platform::Vector2 MovePart::position() const { return transform().position(); }

void MovePart::SetPosition(platform::Vector2 p) {
    platform::Transform& t = transform();
    if (!t.parent()) {  // a root object: its local values are its world values
        t.SetLocalPosition({p.x, p.y, t.localPosition().z});
        return;
    }
    platform::Vector3 at = t.position();
    t.SetPosition({p.x, p.y, at.z});
}

platform::Vector2 MovePart::MoveTo(platform::Vector2 p) {
    platform::Transform& t = transform();
    if (t.parent()) {
        SetPosition(p);
        // Under a parent the position is read back, because the conversion to local values and
        // back may not return exactly p.
        return position();
    }
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    return p;
}

void MovePart::CopyDirection() {
    if (fighter) fighter->SetFacing(dir);
}

void MovePart::SetDirection(platform::Vector2 direction) {
    dir = direction;
    CopyDirection();
    SetGraphic();
}

void MovePart::SetDirectionAndPointMove(platform::Vector2 pointMove, platform::GameObject* tar) {
    isCalculator = false;
    // Only the newest entry is compared: A, A is stored once, while A, B, A keeps all three.
    if (listPointMove.empty() || listPointMove.back() != pointMove) listPointMove.push_back(pointMove);
    target = tar;
}

void MovePart::SetDirectionAndPointMoveLeader(platform::Vector2 pointMove, platform::GameObject* tar,
                                              platform::Vector2 direction) {
    SetDirectionAndPointMove(pointMove, tar);
    SetDirection(direction);
}

void MovePart::SetTarget(platform::GameObject* tar) {
    isCalculator = false;
    target = tar;
}

void MovePart::SetGraphic() {
    Direction facing = Directions::Of(dir);
    // A vector that is not exactly a grid unit vector leaves dirTrust and the animation as they
    // were.
    if (facing == Direction::None) return;
    dirTrust = facing;
    if (graphicCon) graphicCon->SetGraphic(Directions::IndexOf(facing));
}

void MovePart::Face(platform::Vector2 towards) {
    Direction facing = Directions::Facing(towards);
    dirTrust = facing;
    // Directions::Facing returns only grid directions, so the optional holds a value here. An
    // offset of (0.2, -3) becomes Right, since any sideways part wins.
    dir = *Directions::VectorOf(facing);
    if (graphicCon) graphicCon->SetGraphic(Directions::IndexOf(facing));
    CopyDirection();
}

void MovePart::checkDirectionTrust() {
    platform::GameObject* ahead = target.get();
    if (!ahead) return;
    Face(platform::Vector2(ahead->transform().position()) - position());
}

void MovePart::CalculatorDirectionTrust() {
    if (listPointMove.empty()) return;
    Face(listPointMove.front() - position());
}

void MovePart::CalculatorDir() {
    // Pending way-points come first, so the member walks to the corner instead of cutting across
    // towards the one ahead.
    if (listPointMove.empty()) checkDirectionTrust();
    else CalculatorDirectionTrust();
}
