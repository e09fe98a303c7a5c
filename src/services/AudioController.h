#pragma once
// The game's sound: the menu's background music and every short effect. One instance for the
// whole process (`AudioController::Instance()`, created on demand if the start-up scene has not
// made it), surviving scene changes; a second one destroys its own object.
//
// Effects obey `GameManager::key_sound`: with sound off nothing is created at all. Each effect
// plays on its own short-lived object "Audio: <clip name>", removed after the clip's length in
// scaled game time (so a paused game keeps it until time runs again). The objects belong to the
// scene that is active when they start and go with it.
//
// The menu music starts when the instance is created (or, while the synthesiser is still rendering
// the music loops, as soon as they are done) and loops for the whole process; each frame
// it is muted while `key_music` is 0 or a stage runs (`isMSGamePlay`, the stage plays its own),
// and unmuted when `key_music` is 1 and no stage runs.
//
// Clips and the music source that are not configured are taken from the synthesiser's registry
// by their standard names ("button", "win" …, "music_menu"), so an instance made on demand
// sounds the same as the start-up scene's. A clip that is missing is skipped (logged once).
#include "platform/scene/Persistent.h"
#include "platform/time/Routine.h"

#include <string>

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

class AudioController : public platform::Persistent<AudioController> {
public:
    static constexpr const char* kOneShotPrefix = "Audio: ";
    static constexpr const char* kMenuMusic = "music_menu";

    // Configured (see above for what is used when they are not).
    platform::Ref<platform::AudioSource> fxSound;  // not used
    const platform::AudioClip* btnAll = nullptr;
    const platform::AudioClip* win = nullptr;
    const platform::AudioClip* lose = nullptr;
    const platform::AudioClip* upgrade = nullptr;
    const platform::AudioClip* upgradeSkill = nullptr;
    const platform::AudioClip* bomb = nullptr;
    const platform::AudioClip* gem = nullptr;
    const platform::AudioClip* reward = nullptr;
    const platform::AudioClip* dead = nullptr;
    const platform::AudioClip* getHero = nullptr;
    const platform::AudioClip* sword = nullptr;
    const platform::AudioClip* bow = nullptr;
    const platform::AudioClip* gun = nullptr;
    const platform::AudioClip* magic = nullptr;
    const platform::AudioClip* skillAhelaza = nullptr;
    platform::Ref<platform::AudioSource> BGmusic;  // the menu music, looping

    void SoundButtonAll() { RunClip(btnAll); }
    void SoundWin() { RunClip(win); }
    void SoundLose() { RunClip(lose); }
    void SoundUpgradeSuccess() { RunClip(upgrade); }
    void SoundUpgradeSkillSuccess() { RunClip(upgradeSkill); }
    void SoundBomb() { RunClip(bomb); }
    void SoundGetGem() { RunClip(gem); }
    void SoundGetReward() { RunClip(reward); }
    void SoundDeath() { RunClip(dead); }
    void SoundGetHeroes() { RunClip(getHero); }
    void SoundSword() { RunClip(sword); }
    void SoundBow() { RunClip(bow); }
    void SoundGun() { RunClip(gun); }
    void SoundMagic() { RunClip(magic); }
    void SoundSkillAhelaza() { RunClip(skillAhelaza); }

    // Plays the clip once on its own object when sound is on; does nothing when it is off.
    void RunClip(const platform::AudioClip* clip);

    void Awake() override;
    void Update() override;

private:
    void TakeMissingClips();
    void StartMusicWhenReady();
    void MuteMusicBySettings();
    platform::Routine PlayOneShot(const platform::AudioClip* clip);

    bool musicStarted_ = false;
};
