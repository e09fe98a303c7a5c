/*
 * Plays voices on SDL_mixer channels. Start gets a chunk for the clip from the cache, finds a free
 * channel, sets its volume, plays and then records the voice id in `channels_`, whose index is the
 * mixer's channel number. Later calls turn an id back into a channel through ChannelOf, which also
 * asks the mixer whether it still plays, since nothing here is told when a sound ends. Chunks
 * point into memory held by their cache entry, so an entry may go only when no channel plays its
 * chunk.
 */
#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/util/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44100 Hz
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 32;    // a crowd of attack sounds beyond this is not heard anyway
// The count that triggers a sweep covers playing chunks too. At most 32 channels can hold one, so
// a sweep at 64 frees at least 32.
constexpr size_t kMaxIdleChunks = 64;

// 0.5 becomes 64 of 128; anything below 1/256 rounds to silence.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("SDL audio did not start: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, Synth::kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = fmt::format("no audio device opened: {}", Mix_GetError());
        // SDL counts subsystem starts, so a failed open gives back the one made above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback ends before the chunks and the sample memory under them are released.
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    const auto& samples = clip.SharedSamples();
    // The entry shares ownership of the samples, so their address cannot be reused by another clip
    // while it is a key here.
    auto it = chunks_.find(samples->data());
    if (it != chunks_.end()) return it->second.chunk;
    if (chunks_.size() >= kMaxIdleChunks) EvictIdleChunks();

    Chunk entry;
    entry.samples = samples;
    auto* bytes = reinterpret_cast<const uint8_t*>(samples->data());
    auto length = static_cast<Uint32>(samples->size() * sizeof(int16_t));
    if (clip.SampleRate() != Synth::kSampleRate || clip.Channels() != Synth::kChannels) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                              AUDIO_S16SYS, Synth::kChannels, Synth::kSampleRate) < 0) {
            Log::ErrorOnce("audio-convert:" + clip.Name(),
                           fmt::format("audio clip '{}' ({} Hz, {} channels) cannot be converted for the device: {}",
                                       clip.Name(), clip.SampleRate(), clip.Channels(), SDL_GetError()));
            return nullptr;
        }
        // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples
        // are 2000 bytes and need at least 4000 as stereo at the same rate.
        entry.converted.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(entry.converted.data(), bytes, length);
        cvt.buf = entry.converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::ErrorOnce("audio-convert:" + clip.Name(),
                           fmt::format("audio clip '{}' failed to convert for the device: {}", clip.Name(), SDL_GetError()));
            return nullptr;
        }
        entry.converted.resize(static_cast<size_t>(cvt.len_cvt));
        bytes = entry.converted.data();
        length = static_cast<Uint32>(entry.converted.size());
    }
    // The chunk only reads this memory (QuickLoad chunks never free or write it).
    entry.chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(bytes), length);
    if (!entry.chunk) {
        Log::ErrorOnce("audio-chunk:" + clip.Name(),
                       fmt::format("audio clip '{}' could not be handed to the mixer: {}", clip.Name(), Mix_GetError()));
        return nullptr;
    }
    // Moving the entry hands over the vector's buffer without copying it, so the chunk's pointer
    // into `converted` stays valid.
    return chunks_.emplace(samples->data(), std::move(entry)).first->second.chunk;
}

void MixerAudioBackend::EvictIdleChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
            // Mix_GetChunk can still name a chunk whose channel has finished, so it counts only
            // while the channel plays.
            inUse |= Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == it->second.chunk;
        }
        if (inUse) {
            ++it;
        } else {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        }
    }
}

int MixerAudioBackend::FreeChannel() {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        if (Mix_Playing(ch) == 0) return ch;
    }
    if (static_cast<int>(channels_.size()) >= kMaxChannels) return -1;
    const int first = static_cast<int>(channels_.size());
    // Doubling takes 16 channels to 32, and the first new one, 16, is returned. A mixer that
    // grants no more gives -1.
    const int count = Mix_AllocateChannels(std::min(kMaxChannels, first * 2));
    channels_.resize(static_cast<size_t>(count));
    return count > first ? first : -1;
}

int MixerAudioBackend::ChannelOf(uint64_t id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        // A record outlives its sound until the channel is reused, so a matching id still has to
        // be playing.
        if (channels_[static_cast<size_t>(ch)].id == id) return Mix_Playing(ch) != 0 ? ch : -1;
    }
    return -1;
}

bool MixerAudioBackend::Start(uint64_t id, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    const int ch = FreeChannel();
    if (ch < 0) {
        Log::WarningOnce("audio-channels",
                         fmt::format("all {} mixer channels are busy; sounds are skipped until one is free "
                                     "(first skipped: '{}')", kMaxChannels, clip.Name()));
        return false;
    }
    // The volume is set before the channel starts, so not one buffer plays at the old level.
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::ErrorOnce("audio-play:" + clip.Name(),
                       fmt::format("audio clip '{}' did not start: {}", clip.Name(), Mix_GetError()));
        return false;
    }
    // Recorded only after a successful start, so a failed one does not claim the channel.
    channels_[static_cast<size_t>(ch)] = Channel{id, volume};
    return true;
}

void MixerAudioBackend::Stop(uint64_t id) {
    const int ch = ChannelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::StopAll() { Mix_HaltChannel(-1); }

bool MixerAudioBackend::IsPlaying(uint64_t id) const { return ChannelOf(id) >= 0; }

void MixerAudioBackend::SetVolume(uint64_t id, float volume) {
    const int ch = ChannelOf(id);
    if (ch < 0) return;
    // The exact volume is stored because the mixer keeps whole steps: 0.3 becomes 38 of 128, which
    // would read back as about 0.297.
    channels_[static_cast<size_t>(ch)].volume = volume;
    Mix_Volume(ch, MixVolume(volume));
}

float MixerAudioBackend::Volume(uint64_t id) const {
    const int ch = ChannelOf(id);
    return ch >= 0 ? channels_[static_cast<size_t>(ch)].volume : 0.f;
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace platform
