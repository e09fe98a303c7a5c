/*
 * Turns a health fraction into the width, offset and colour of a fill sprite, and counts down the
 * time until the bar hides. Set the maximum before the current health, since SetClipHp divides by
 * the stored HpMax. Changing the health does not reveal the bar: ShowBar does that and starts the
 * count, which advances only through calls to CountDown.
 */
#include "gameplay/common/BarHpController.h"

#include "platform/math/Vector2.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr platform::Color kFull = platform::Color::Hex(0x3ddc4a);
constexpr platform::Color kHalf = platform::Color::Hex(0xffd23a);
constexpr platform::Color kEmpty = platform::Color::Hex(0xf0302a);
constexpr const char* kTrackArt = "UI/HpBarBg";
constexpr const char* kFillArt = "UI/HpBarFill";

platform::Color Mix(platform::Color a, platform::Color b, float t) {
    using platform::Mathf::Lerp;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 1.f};
}

}  // namespace

void BarHpController::Awake() { HideBarHP(); }

// A new maximum also refills the bar, so a character that is not at full health needs SetClipHp
// called afterwards.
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
    // Scaling shrinks the fill around its centre, so the centre shifts left by half the lost width
    // to hold the left end still. With fillWidth 0.8 and fill_ 0.25, x is -0.3 and the fill spans
    // -0.4 to -0.2.
    at.x = -0.5f * fillWidth * (1.f - fill_);
    t.SetLocalScale(scale);
    t.SetLocalPosition(at);
    // Two blends that meet at kHalf: 0.75 lies midway between kHalf and kFull, 0.25 midway between
    // kEmpty and kHalf.
    clipHP->color = fill_ >= 0.5f ? Mix(kHalf, kFull, (fill_ - 0.5f) * 2.f) : Mix(kEmpty, kHalf, fill_ * 2.f);
}

void BarHpController::ShowBar() {
    if (barHP) barHP->SetActive(true);
    hideIn_ = kShowSeconds;
}

bool BarHpController::CountDown(float deltaTime) {
    // A hidden bar has a count of 0 and leaves here, so the hiding below runs once for each
    // showing.
    if (hideIn_ <= 0.f) return false;
    hideIn_ -= deltaTime;
    if (hideIn_ > 0.f) return true;
    HideBarHP();
    return false;
}

void BarHpController::HideBarHP() {
    if (barHP) barHP->SetActive(false);
    hideIn_ = 0.f;
}

bool BarHpController::shown() const { return barHP && barHP->activeSelf(); }

void BarHpController::AddArt(const Shape& shape, platform::PreparedArt& art) {
    art.Still(kTrackArt, {shape.width, shape.height});
    art.Bar(kFillArt, {shape.width, shape.height});  // its width follows the health
}

BarHpController* BarHpController::Build(platform::GameObject& character, const Shape& shape) {
    constexpr float kFillInset = 2.f / 120.f;  // the fill's inset in the track art (2 of 120 units)
    using platform::GameObject;
    GameObject* holder = GameObject::Create("HpBar", &character.transform());
    holder->transform().SetLocalPosition({0.f, shape.heightAbove, 0.f});
    GameObject* bar = GameObject::Create("Bar", &holder->transform());
    auto* track = bar->AddComponent<platform::SpriteRenderer>(kTrackArt);
    track->size = {shape.width, shape.height};
    track->sortingOrder = kSortingOrder;
    GameObject* fillObject = GameObject::Create("Fill", &bar->transform());
    auto* fill = fillObject->AddComponent<platform::SpriteRenderer>(kFillArt);
    fill->size = {shape.width, shape.height};
    fill->sortingOrder = kSortingOrder + 1;
    auto* controller = holder->AddComponent<BarHpController>();
    controller->barHP = bar;
    controller->clipHP = fill;
    // The inset is taken off both ends: the default width 0.85 leaves 0.85 * (1 - 4/120), about
    // 0.822.
    controller->fillWidth = shape.width * (1.f - 2.f * kFillInset);
    return controller;
}
