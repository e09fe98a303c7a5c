#include "gameplay/common/GraphicController.h"

#include "platform/scene/GameObject.h"

#include <iterator>

namespace {

struct Walk {
    const char* animation;
    bool mirrored;
};
// By animation index of the four directions (see Directions).
constexpr Walk kWalks[] = {{"move_C", false}, {"move_A", false}, {"move_B", true}, {"move_B", false}};

constexpr int kBlurSteps = 30;
constexpr float kBlurStep = 0.025f;
constexpr float kBlurWait = 0.1f;

}  // namespace

void GraphicController::Awake() {
    if (!skeleton) skeleton = GetComponent<platform::SkeletonAnimation>();
}

void GraphicController::SetGraphic(int idDir) {
    if (idDir < 0 || idDir >= static_cast<int>(std::size(kWalks))) return;
    const Walk& walk = kWalks[idDir];
    SetAnim(walk.animation, true);
    if (skeleton) skeleton->flipX = walk.mirrored;
}

void GraphicController::SetAnim(const std::string& nameAnim, bool loop) {
    if (!skeleton) return;
    if (skeleton->AnimationName() != nameAnim) skeleton->SetAnimation(0, nameAnim, loop);
}

void GraphicController::MakeBlur() { StartRoutine(RunBlur()); }

platform::Routine GraphicController::RunBlur() {
    for (int i = 0; i < kBlurSteps; ++i) {
        numberBlur += kBlurStep;
        if (skeleton) skeleton->color.a = numberBlur;
        co_await platform::Wait(kBlurWait);
    }
    if (skeleton) skeleton->color.a = 1.f;
}

void GraphicController::LateUpdate() {
    platform::Transform& t = transform();
    const platform::Transform* parent = t.parent();
    platform::Vector3 local = t.localPosition();
    if (parent && !parent->parent() && parent->localRotation() == 0.f &&
        parent->localScale() == platform::Vector3{1.f, 1.f, 1.f}) {
        // The usual case, a character's graphic under its unturned, unscaled root: the world
        // values are the sums of the two local ones (exactly what the walk up the parents gives).
        const platform::Vector3& at = parent->localPosition();
        local.z = (at.y + local.y) * kDepthPerUnit - at.z;
    } else {
        float parentDepth = parent ? parent->position().z : 0.f;
        local.z = t.position().y * kDepthPerUnit - parentDepth;
    }
    t.SetLocalPosition(local);
}
