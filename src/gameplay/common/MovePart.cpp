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
    platform::Vector3 at = transform().position();
    transform().SetPosition({p.x, p.y, at.z});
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
    listPointMove.push_back(pointMove);
    target = tar;
}

void MovePart::SetTarget(platform::GameObject* tar) {
    isCalculator = false;
    target = tar;
}

void MovePart::SetGraphic() {
    std::string_view name = Directions::NameOf(dir);
    if (name.empty()) return;
    dirTrust = std::string(name);
    if (graphicCon) graphicCon->SetGraphic(Directions::IndexOf(name));
}

void MovePart::Face(platform::Vector2 towards) {
    std::string_view name = Directions::Facing(towards);
    dirTrust = std::string(name);
    dir = *Directions::VectorOf(name);
    if (graphicCon) graphicCon->SetGraphic(Directions::IndexOf(name));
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
    if (listPointMove.empty()) checkDirectionTrust();
    else CalculatorDirectionTrust();
}
