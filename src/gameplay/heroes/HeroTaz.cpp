/*
 * Lobs bombs whose size depends on the quality tier, and sets off blasts centred on himself for
 * the skill and, at high tiers, on death.
 */
#include "gameplay/heroes/HeroTaz.h"

#include "gameplay/common/Fighter.h"
#include "platform/render/CameraShake.h"
#include "platform/scene/GameObject.h"
#include "services/AudioController.h"

using platform::GameObject;
using platform::Vector2;

void HeroTaz::Attack() {
    GameObject* target = FirstAround();
    if (!target) return;
    if (auto* audio = Audio()) audio->SoundMagic();
    if (quality == 0)
        Lob(effAttack, *target, kBlastRadius);
    else
        Lob(effAttack2, *target, kBigBlastRadius);
}

void HeroTaz::Skill() {
    if (auto* audio = Audio()) audio->SoundSkillAhelaza();
    // A skill value of 150 with damage 40 gives a blast of 60.
    InstanceBlast(effExplode, transform().position(), damageSkill * damage / 100.f, kExplodeRadius);
    // The big bomb rattles the view (only the view; none with reduced motion).
    platform::CameraShake::OnMainCamera(kShakeAmplitude, kShakeSeconds);
}

void HeroTaz::ExplodeWhenDeath() {
    // Tiers 0 to 2 die quietly; tier 3 and up explode.
    if (quality <= kExplodingQuality) return;
    if (auto* audio = Audio()) audio->SoundBomb();
    InstanceBlast(effExplode, transform().position(), damage, kExplodeRadius);
    // A gentler shake than the skill's: 0.25 × 0.6 = 0.15 units.
    platform::CameraShake::OnMainCamera(kShakeAmplitude * 0.6f, kShakeSeconds);
}
