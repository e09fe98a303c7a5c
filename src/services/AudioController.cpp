#include "services/AudioController.h"

#include "core/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;
using platform::Log;
using platform::Ref;

void AudioController::TakeMissingClips() {
    struct Slot {
        const AudioClip** field;
        const char* name;
    };
    const Slot slots[] = {
        {&btnAll, "button"},  {&win, "win"},   {&lose, "lose"},       {&upgrade, "upgrade"},
        {&upgradeSkill, "upgrade_skill"},      {&bomb, "bomb"},       {&gem, "gem"},
        {&reward, "reward"},  {&dead, "dead"}, {&getHero, "get_hero"}, {&sword, "sword"},
        {&bow, "bow"},        {&gun, "gun"},   {&magic, "magic"},     {&skillAhelaza, "skill"},
    };
    for (const Slot& slot : slots)
        if (!*slot.field) *slot.field = AudioClip::Find(slot.name);
}

void AudioController::Awake() {
    TakeMissingClips();
    if (!BGmusic) {
        AudioSource* music = GetComponent<AudioSource>();
        if (!music) music = AddComponent<AudioSource>();
        music->loop = true;
        BGmusic = music;
    }
    // Muted before the first note when music is off, so it never sounds for a frame.
    MuteMusicBySettings();
    StartMusicWhenReady();
}

void AudioController::Update() {
    if (!musicStarted_) StartMusicWhenReady();
    MuteMusicBySettings();
}

// The music loops are still being synthesised in the background when the start-up scene is built;
// asking for one then would hold the first frame until it is done (about a tenth of a second), so
// the music waits for them instead and starts a few frames later.
void AudioController::StartMusicWhenReady() {
    if (!BGmusic) return;
    if (!BGmusic->clip) {
        if (!AudioClip::AllBuilt()) return;
        BGmusic->clip = AudioClip::Find(kMenuMusic);
    }
    musicStarted_ = true;
    BGmusic->Play();
}

void AudioController::MuteMusicBySettings() {
    if (!BGmusic) return;
    if (GameManager::key_music == 0 || GameManager::isMSGamePlay) BGmusic->mute = true;
    else if (GameManager::key_music == 1) BGmusic->mute = false;
}

void AudioController::RunClip(const AudioClip* clip) {
    if (GameManager::key_sound != 1) return;
    if (!clip) {
        Log::WarningOnce("audio-controller-missing-clip",
                         "a sound was asked for whose clip is missing (the synthesiser did not build it); "
                         "it is skipped");
        return;
    }
    StartRoutine(PlayOneShot(clip));
}

platform::Routine AudioController::PlayOneShot(const AudioClip* clip) {
    Ref<GameObject> voice = GameObject::Create(kOneShotPrefix + clip->Name());
    auto* source = voice->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    co_await platform::Wait(clip->Length());
    // A scene change may have taken the object already.
    if (voice) Destroy(voice.get());
}
