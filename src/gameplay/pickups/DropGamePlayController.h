#pragma once
// What a killed enemy leaves behind. For now only the count: every "EnemiesKiller" counts one kill
// on the HUD (UIGamePlay, on the same stage object). Drops come later.
#include "core/EventParam.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class UIGamePlay;

class DropGamePlayController : public platform::Component {
public:
    platform::Ref<UIGamePlay> _UIGamePlay;  // configured (else the one on this object)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDeath(const EventParam& param);
};
