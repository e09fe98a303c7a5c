#include "gameplay/common/BarHpController.h"

#include "platform/math/Vector2.h"
#include "platform/time/Time.h"

namespace {

constexpr platform::Color kFull = platform::Color::Hex(0x3ddc4a);
constexpr platform::Color kHalf = platform::Color::Hex(0xffd23a);
constexpr platform::Color kEmpty = platform::Color::Hex(0xf0302a);

platform::Color Mix(platform::Color a, platform::Color b, float t) {
    using platform::Mathf::Lerp;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 1.f};
}

}  // namespace

void BarHpController::Awake() { HideBarHP(); }

void BarHpController::SetHpMax(float hpMax) {
    HpMax = hpMax;
    SetClipHp(hpMax);
}

void BarHpController::SetClipHp(float currentHP) {
    // A maximum of 0 (a character that never got its stats) shows an empty bar instead of dividing by 0.
    fill_ = HpMax > 0.f ? platform::Mathf::Clamp01(currentHP / HpMax) : 0.f;
    if (!clipHP) return;
    platform::Transform& t = clipHP->transform();
    platform::Vector3 scale = t.localScale(), at = t.localPosition();
    scale.x = fill_;
    at.x = -0.5f * fillWidth * (1.f - fill_);
    t.SetLocalScale(scale);
    t.SetLocalPosition(at);
    clipHP->color = fill_ >= 0.5f ? Mix(kHalf, kFull, (fill_ - 0.5f) * 2.f) : Mix(kEmpty, kHalf, fill_ * 2.f);
}

void BarHpController::ShowBar() {
    if (barHP) barHP->SetActive(true);
    hideIn_ = kShowSeconds;
}

void BarHpController::Update() {
    if (hideIn_ <= 0.f) return;
    hideIn_ -= platform::Time::deltaTime;
    if (hideIn_ <= 0.f) HideBarHP();
}

void BarHpController::HideBarHP() {
    if (barHP) barHP->SetActive(false);
    hideIn_ = 0.f;
}

bool BarHpController::shown() const { return barHP && barHP->activeSelf(); }
