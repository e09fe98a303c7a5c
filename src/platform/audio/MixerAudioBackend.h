#pragma once
// Sound through SDL_mixer. The device is opened at 44100 Hz, 16-bit stereo with no format
// changes allowed, so SDL converts for the hardware and our clips play as they are. Each voice
// takes a free mixer channel (more are allocated up to a limit); a looping voice repeats its
// chunk inside the mixer, which is seamless.
//
// A clip becomes a Mix_Chunk over its own sample memory; the chunk cache holds the clip's shared
// samples, so a clip destroyed while it still plays cannot leave the mixer reading freed memory.
#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace platform {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the device; nullptr (with the reason in `error`) when there is none to open.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    bool Start(uint64_t id, const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t id) override;
    void StopAll() override;
    bool IsPlaying(uint64_t id) const override;
    void SetVolume(uint64_t id, float volume) override;
    float Volume(uint64_t id) const override;
    void SetMasterVolume(float volume) override;

private:
    MixerAudioBackend() = default;
    struct Chunk {
        std::shared_ptr<const std::vector<int16_t>> samples;  // keeps the memory alive
        std::vector<uint8_t> converted;                       // for clips not at the device format
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        uint64_t id = 0;
        float volume = 0.f;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void EvictIdleChunks();
    int FreeChannel();
    int ChannelOf(uint64_t id) const;  // -1 when the voice is not on a channel any more

    std::unordered_map<const int16_t*, Chunk> chunks_;
    std::vector<Channel> channels_;
};

}  // namespace platform
