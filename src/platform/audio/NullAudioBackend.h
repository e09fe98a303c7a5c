#pragma once
// The silent output: no device, but every voice lasts exactly its clip's length on a clock that
// the device advances by each frame's real time, so headless runs and tests see the same
// playing/finished states as a sound card would give, deterministically.
#include "platform/audio/AudioBackend.h"

#include <unordered_map>

namespace platform {

class NullAudioBackend final : public AudioBackend {
public:
    bool Start(uint64_t id, const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t id) override;
    void StopAll() override;
    bool IsPlaying(uint64_t id) const override;
    void SetVolume(uint64_t id, float volume) override;
    float Volume(uint64_t id) const override;
    void SetMasterVolume(float) override {}
    void Advance(float seconds) override;

private:
    struct Voice {
        double endsAt = 0.0;  // on clock_; ignored for a loop
        bool loop = false;
        float volume = 1.f;
    };
    void Forget();  // drops finished voices so the table stays small
    double clock_ = 0.0;
    std::unordered_map<uint64_t, Voice> voices_;
};

}  // namespace platform
