/*
 * Each frame, shifts its object by `dir` times speed and frame time; `dir` is not normalised, so a
 * longer vector moves it faster.
 */
#include "gameplay/heroes/Movement.h"

#include "core/GameManager.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

void Movement::Update() {
    transform().Translate(platform::Vector3(dir * (GameManager::speed * platform::Time::deltaTime)));
}
