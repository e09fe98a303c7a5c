/*
 * Runs a dropped item from its landing to its removal: it blinks with age, may be pulled to the
 * leader, and either times out or is picked up. Start finds what carries each picture's alpha and
 * records the resting value. Hiding and showing then go through those records by index, so both
 * lists have to stay parallel to graphicDrop. AfterTrigger sets picked_, which stops the work in
 * Update, and the end of its scale tween leads to DestroyObject.
 */
#include "gameplay/pickups/FoodDrop.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gameplay/common/PulseEffect.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"

#include <fmt/format.h>

#include <algorithm>

using platform::Vector2;
using platform::Vector3;

float* FoodDrop::Picture::alpha() const {
    if (PulseEffect* p = pulse.get()) return &p->alpha;
    if (platform::SpriteRenderer* r = sprite.get()) return &r->color.a;
    if (platform::SkeletonAnimation* k = skeleton.get()) return &k->color.a;
    return nullptr;
}

void FoodDrop::FindPictures() {
    pictures_.clear();
    for (const auto& g : graphicDrop) {
        Picture picture;
        if (g) {
            if (auto* pulse = g->GetComponent<PulseEffect>()) picture.pulse = pulse;
            else if (auto* sprite = g->GetComponent<platform::SpriteRenderer>()) picture.sprite = sprite;
            else if (auto* skeleton = g->GetComponent<platform::SkeletonAnimation>()) picture.skeleton = skeleton;
        }
        // An empty entry is stored even for a null graphic or one without these components,
        // because ShowGraphics looks pictures up by their graphicDrop index.
        pictures_.push_back(std::move(picture));
    }
}

void FoodDrop::Start() {
    FindPictures();
    restAlpha_.clear();
    for (const Picture& picture : pictures_) {
        float* a = picture.alpha();
        restAlpha_.push_back(a ? *a : 1.f);
    }
    // Drops made after the win stay until the magnet brings them in.
    if (!GameManager::isWin) Invoke(kDestroyObject, kLifetime, [this] { DestroyObject(); });
}

void FoodDrop::Blink(float deltaTime) {
    age_ += deltaTime;
    if (age_ < kFlickerAfter) return;
    // Even steps hide and odd steps show: at age 5.1 the quotient is 0.5, cut to 0, so hidden; at
    // 5.3 it is 1.5, cut to 1, so shown.
    const bool hide = static_cast<long>((age_ - kFlickerAfter) / kFlickerStep) % 2 == 0;
    if (hide == hidden_) return;
    if (hide)
        Flicker();
    else
        Flicker2();
}

void FoodDrop::Update() {
    if (picked_) return;
    Blink(platform::Time::deltaTime);
    if (!isGold || !GameManager::isMagnet) return;
    platform::GameObject* leader = transLeader.get();
    if (!leader) return;
    Vector3 here = transform().position();
    Vector3 there = leader->transform().position();
    Vector2 to = Vector2{there.x - here.x, there.y - here.y};
    float distance = to.magnitude();
    // Both MagnetSpeed and the scaling of the move divide by the distance, so an item practically
    // on the leader stays where it is.
    if (distance <= 1e-4f) return;
    speed = MagnetSpeed(distance);
    // The cap prevents overshooting: at distance 0.5 the speed is 12 / 0.5 + 2 = 26, so a 0.05 s
    // frame would move 1.3, and the step is cut to 0.5.
    float step = std::min(speed * platform::Time::deltaTime, distance);
    Vector2 move = to * (step / distance);
    transform().SetPosition({here.x + move.x, here.y + move.y, here.z});
}

void FoodDrop::ShowGraphics(bool shown) {
    if (pictures_.size() != graphicDrop.size()) FindPictures();  // before Start (a pickup at once)
    for (size_t i = 0; i < graphicDrop.size(); ++i) {
        platform::GameObject* g = graphicDrop[i].get();
        if (!g) continue;
        // Until Start has filled restAlpha_, the index lies outside it and a shown picture gets
        // alpha 1.
        if (float* a = pictures_[i].alpha())
            *a = shown ? (i < restAlpha_.size() ? restAlpha_[i] : 1.f) : 0.f;
        else
            g->SetActive(shown);
    }
}

void FoodDrop::Flicker() {
    hidden_ = true;
    ShowGraphics(false);
}

void FoodDrop::Flicker2() {
    hidden_ = false;
    ShowGraphics(true);
}

void FoodDrop::SetSkeletonHero(int idHr) {
    isHeroFood = true;
    idHeroDrop = idHr;
    // The hero food flag and id are already set here, so they hold even when there is no picture
    // to change.
    if (graphicDrop.empty() || !graphicDrop.front()) return;
    if (auto* skeleton = graphicDrop.front()->GetComponent<platform::SkeletonAnimation>()) {
        skeleton->SetSkeletonData(fmt::format("SkeletonHero/{}", idHr));
        skeleton->SetSkin(kHeroSkin);
        skeleton->Initialize();
    }
}

void FoodDrop::AfterTrigger() {
    if (picked_) return;
    picked_ = true;  // no more blinking
    if (auto* collider = GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
    if (graphicDrop.empty() || !graphicDrop.front()) {
        DestroyObject();
        return;
    }
    // Has to come before the fade reads the sprite's alpha: in a hidden blink step that alpha is
    // 0, and the picture would stay invisible throughout the pickup.
    Flicker2();
    platform::GameObject* graphic = graphicDrop.front().get();
    if (auto* sprite = graphic->GetComponent<platform::SpriteRenderer>()) {
        sprite->sortingOrder = kPickupSortingOrder;
        platform::Ref<platform::SpriteRenderer> faded = sprite;
        platform::Tween::Float(faded, sprite->color.a, 0.f, kPickupFade, [faded](float a) {
            if (faded) faded->color.a = a;
        }).Ease(platform::Ease::Linear);
    }
    // Scaling takes 0.25 s and the fade 0.2 s, so the fade has time to finish before OnComplete
    // removes the item.
    platform::Tween::Scale(graphic, Vector3{kPickupScale, kPickupScale, kPickupScale}, kPickupScaleTime)
        .Ease(platform::Ease::OutSine)
        .OnComplete([self = platform::Ref<FoodDrop>(this)] {
            if (self) self->DestroyObject();
        });
}

void FoodDrop::DestroyObject() {
    if (isHeroFood) EventManager::TriggerEvent(Events::HeroFood);
    platform::Destroy(&gameObject());
}
