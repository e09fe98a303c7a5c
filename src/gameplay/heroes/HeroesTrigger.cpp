/*
 * Turns the first touch of another object into deaths or a cut chain, choosing by that object's
 * tag and leaving the outcome for the hero to HeroesController. A shield or a won stage is
 * therefore handled in Death, not here.
 */
#include "gameplay/heroes/HeroesTrigger.h"

#include "core/GameManager.h"
#include "gameplay/common/Fighter.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

namespace {

void SoundDeath() {
    if (AudioController::HasInstance()) AudioController::Instance()->SoundDeath();
}

}  // namespace

void HeroesTrigger::Awake() { heroesCon = GetComponent<HeroesController>(); }

void HeroesTrigger::OnTriggerEnter2D(platform::Collider2D& other) { Contact(other.gameObject()); }

void HeroesTrigger::Contact(platform::GameObject& other) {
    HeroesController* self = heroesCon.get();
    if (!self) return;
    if (other.CompareTag(WALL)) {
        if (!self->isHead) return;
        SoundDeath();
        self->Death(true);
        return;
    }
    if (other.CompareTag(ENEMY)) {
        Fighter* enemy = other.GetComponent<Fighter>();
        // An enemy already dead is ignored, so a second hero touching it does not die as well.
        if (!enemy || !enemy->IsAlive() || !enemy->KillsOnContact()) return;
        SoundDeath();
        // The enemy dies even when the hero's shield then absorbs the contact.
        enemy->Die();
        self->Death(false);
        return;
    }
    if (other.CompareTag(HERO)) {
        if (!self->isHead || GameManager::isWin) return;
        auto* touched = other.GetComponent<HeroesController>();
        auto* part = other.GetComponent<MovePart>();
        // The hero directly behind the leader is exempt, so touching it cuts nothing.
        if (!touched || !part || touched->posList == 1) return;
        SoundDeath();
        self->CutTail(part);
        return;
    }
}
