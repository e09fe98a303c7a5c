#pragma once
// What the audio device needs from a sound output: start, stop and query voices, and set their
// volumes. A voice is one playing clip, named by the id the device hands out; ids are never
// reused. Two outputs exist: SDL_mixer and a null one that plays nothing (headless runs, tests).
// All calls come from the game's main thread.
#include <cstdint>

namespace platform {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip at the volume (0 … 1), once or looping until stopped. Returns false, after
    // logging why, when the voice could not start.
    virtual bool Start(uint64_t id, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t id) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(uint64_t id) const = 0;
    virtual void SetVolume(uint64_t id, float volume) = 0;
    // The volume a voice was last given, 0 for a voice that is not playing.
    virtual float Volume(uint64_t id) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Real time passed since the last call; only an output without its own clock needs it.
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace platform
