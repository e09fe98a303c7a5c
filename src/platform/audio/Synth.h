#pragma once
// The game's synthesiser: every sound effect and music loop is rendered by code at start-up, so
// the repository holds no recorded audio. Output is 44100 Hz, 16-bit, stereo interleaved, and the
// same on every run (noise comes from fixed seeds).
//
// Effects peak at -1 dBFS, except the attack sounds that many heroes fire at once, which sit
// lower so that a crowd of them does not clip the mixer. Music loops peak well below the effects
// and repeat without a seam: whatever rings past the loop point is heard again at its start.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

class Synth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // "button", "win", "lose", "upgrade", "upgrade_skill", "bomb", "gem", "reward", "dead",
    // "get_hero", "sword", "bow", "gun", "magic", "skill".
    static std::span<const std::string_view> EffectNames();
    // "music_menu", "music_stage_0", "music_stage_1", "music_stage_2".
    static std::span<const std::string_view> MusicNames();

    // Renders the clip with this name; nullopt (and a log line) for a name that is neither an
    // effect nor a music loop.
    static std::optional<AudioClip> Build(std::string_view name);
    // Renders every effect and loop not yet in the AudioClip registry and registers them; returns
    // how many it started. Effects are registered when it returns; music loops keep rendering on
    // worker threads, and AudioClip::Find waits for a loop that is not finished yet (start-up pays
    // for the effects only). Calling it again costs nothing.
    static int BuildAll();

    // Writes a clip as a 16-bit PCM WAV file. Returns false, with a log line, when the file
    // cannot be written.
    static bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);
    // Builds (if needed) and writes every registered effect and loop as "<name>.wav" into the
    // folder, creating it; for listening to the sounds outside the game. Returns files written.
    static int WriteAllWav(const std::filesystem::path& folder);
};

}  // namespace platform
