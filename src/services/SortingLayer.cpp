#include "services/SortingLayer.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

// Frame times summed in float can land a hair short of a whole period (ten 1/100 s frames make
// 0.09999999 s); without this tolerance the refresh would slip a whole frame late.
constexpr float kTimeTolerance = 1e-5f;

}  // namespace

void SortingLayer::Awake() { trans = &transform(); }

void SortingLayer::Update() {
    timeUpdate += Time::deltaTime;
    if (timeUpdate + kTimeTolerance < updatePeriod) return;
    Vector3 p = trans->position();
    trans->SetPosition({p.x, p.y, p.y / kHeightPerUnitOfDepth});
    timeUpdate = 0.f;
}
