#pragma once
// Shows a hero leaving the chain on the HUD's hero counter: whenever a hero dies or is cut off
// ("HeroesKiller"), the counter on this object pops up and flashes red, then settles back over
// 0.45 seconds. A second loss during the flash starts it again. It goes on the counter's text.
#include "core/EventParam.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class HeroLossFlash : public platform::Component {
public:
    static constexpr float kDuration = 0.45f;
    static constexpr float kPopScale = 1.35f;
    static constexpr platform::Color kFlash = platform::Color::Hex(0xff5a4a);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnHeroLost(const EventParam& param);
    bool flashing() const { return left_ > 0.f; }

private:
    float left_ = 0.f;
    platform::Color rest_ = platform::Color::white();
};
