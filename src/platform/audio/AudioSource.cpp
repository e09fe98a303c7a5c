/*
 * Ties one device voice to a scene component: enabling may start it, LateUpdate passes on volume
 * changes, and disabling or a new Play stops it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/Log.h"

namespace platform {

void AudioSource::Play() {
    Stop();
    if (!clip) {
        Log::WarningOnce("audio-source-no-clip:" + gameObject().name,
                         fmt::format("audio source on '{}' has no clip to play (set its clip first)",
                                     gameObject().name));
        return;
    }
    appliedVolume_ = EffectiveVolume();
    voice_ = loop ? AudioDevice::PlayLoop(*clip, appliedVolume_) : AudioDevice::PlayOneShot(*clip, appliedVolume_);
}

void AudioSource::Stop() {
    // The device ignores voice 0, so stopping an idle source does nothing.
    AudioDevice::Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return AudioDevice::IsPlaying(voice_); }

void AudioSource::Awake() {
    Engine::Current().Module<AudioModule>();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
    // Comparing with the volume last sent keeps the device from being called in frames where
    // nothing changed.
    if (voice_ == 0 || EffectiveVolume() == appliedVolume_) return;
    appliedVolume_ = EffectiveVolume();
    AudioDevice::SetVolume(voice_, appliedVolume_);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
