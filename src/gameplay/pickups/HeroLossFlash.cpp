#include "gameplay/pickups/HeroLossFlash.h"

#include "core/EventManager.h"
#include "platform/device/Accessibility.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

void HeroLossFlash::OnEnable() { EventManager::RegisterListener(Events::HeroesKiller, this, &HeroLossFlash::OnHeroLost); }
void HeroLossFlash::OnDisable() { EventManager::RemoveListener(Events::HeroesKiller, this, &HeroLossFlash::OnHeroLost); }

void HeroLossFlash::OnHeroLost(const EventParam&) {
    auto* graphic = GetComponent<platform::Graphic>();
    if (left_ <= 0.f && graphic) rest_ = graphic->color;
    left_ = kDuration;
}

// The pop eases back from its peak; the red fades into the counter's own colour. With reduced
// motion there is no pop and no fading flash: the counter is simply red while the loss shows.
void HeroLossFlash::Update() {
    if (left_ <= 0.f) return;
    left_ = std::max(0.f, left_ - platform::Time::deltaTime);
    const bool still = platform::Accessibility::ReducedMotion();
    const float t = still ? (left_ > 0.f ? 1.f : 0.f) : left_ / kDuration;  // 1 at the loss, 0 when settled
    const float s = still ? 1.f : 1.f + (kPopScale - 1.f) * t * t;
    transform().SetLocalScale({s, s, 1.f});
    if (auto* graphic = GetComponent<platform::Graphic>()) {
        platform::Color c = rest_;
        c.r += (kFlash.r - c.r) * t;
        c.g += (kFlash.g - c.g) * t;
        c.b += (kFlash.b - c.b) * t;
        graphic->color = c;
    }
}
