#include "gameplay/pickups/DropGamePlayController.h"

#include "core/EventManager.h"
#include "gameplay/hud/UIGamePlay.h"

void DropGamePlayController::Awake() {
    if (!_UIGamePlay) _UIGamePlay = GetComponent<UIGamePlay>();
}

void DropGamePlayController::OnEnable() {
    EventManager::RegisterListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath);
}

void DropGamePlayController::OnDisable() {
    EventManager::RemoveListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath);
}

void DropGamePlayController::OnDeath(const EventParam&) {
    if (_UIGamePlay) _UIGamePlay->SetCountEnemiesDeath();
}
