#pragma once
// Plays a clip from a scene object: once (a one-shot voice) or, with `loop`, over and over (a
// looping voice of its own, so the menu music and a stage's music can both be there, one muted).
//
// The fields are set directly, like configured values. Changes to `mute` and `volume` reach the
// playing voice in the same frame's LateUpdate; `clip` and `loop` take effect at the next Play.
// Disabling or destroying the source stops its sound. The clip must outlive the source: clips
// from AudioClip::Find do.
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioClip;

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool mute = false;
    float volume = 1.f;
    bool playOnAwake = false;  // plays when created, and again each time it is re-enabled

    // Starts the clip from its beginning, replacing what this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // The device voice of the current (or last) play, 0 before the first.
    AudioDevice::VoiceId voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute ? 0.f : volume; }

    AudioDevice::VoiceId voice_ = 0;
    float appliedVolume_ = 0.f;
};

}  // namespace platform
