#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <iterator>

namespace platform {

bool NullAudioBackend::Start(uint64_t id, const AudioClip& clip, float volume, bool loop) {
    // A run that never advances the clock would keep every one-shot forever: past this many voices
    // the one-shots are let go (they read as finished), the loops stay.
    constexpr size_t kMaxVoices = 1024;
    if (voices_.size() >= kMaxVoices) {
        Forget();
        if (voices_.size() >= kMaxVoices) std::erase_if(voices_, [](const auto& v) { return !v.second.loop; });
    }
    voices_[id] = Voice{clock_ + clip.Length(), loop, volume};
    return true;
}

void NullAudioBackend::Stop(uint64_t id) { voices_.erase(id); }

void NullAudioBackend::StopAll() { voices_.clear(); }

bool NullAudioBackend::IsPlaying(uint64_t id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && (it->second.loop || clock_ < it->second.endsAt);
}

void NullAudioBackend::SetVolume(uint64_t id, float volume) {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.volume = volume;
}

float NullAudioBackend::Volume(uint64_t id) const { return IsPlaying(id) ? voices_.at(id).volume : 0.f; }

void NullAudioBackend::Advance(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.f) clock_ += seconds;
    Forget();
}

void NullAudioBackend::Forget() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = (!it->second.loop && clock_ >= it->second.endsAt) ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace platform
