#pragma once
// The synthesiser: every sound effect and music loop is rendered by code at start-up, so the
// repository holds no recorded audio. Output is 44100 Hz, 16-bit, stereo interleaved, and the same
// on every run (noise comes from fixed seeds).
//
// What is rendered comes from the game: it hands over two recipe books, its effects and its music
// loops (each a list of names and a function that renders one), from a static initialiser. The
// engine keeps the machinery (tones, buffers, sequencer, clip registry, background rendering).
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

    // A list of sounds by name and the function that renders one of them (nullopt for a name
    // that is not in the list).
    struct Recipes {
        std::span<const std::string_view> (*names)() = nullptr;
        std::optional<AudioClip> (*build)(std::string_view name) = nullptr;
    };
    // The game's effects and music loops (replacing any given before).
    static void SetEffects(Recipes effects);
    static void SetMusic(Recipes music);

    // The names in the books; empty while none is given.
    static std::span<const std::string_view> EffectNames();
    static std::span<const std::string_view> MusicNames();

    // Renders the clip with this name; nullopt (and a log line) for a name that is neither an
    // effect nor a music loop.
    static std::optional<AudioClip> Build(std::string_view name);
    // Renders every effect and loop not yet in the AudioClip registry and registers them; returns
    // how many it started. Effects are registered when it returns; music loops keep rendering on
    // worker threads, and AudioClip::Find waits for a loop that is not finished yet (start-up pays
    // for the effects only). Calling it again costs nothing. Without `renderMusic` (a run with no
    // audio device, where nobody hears them) each loop is registered at once as a second of silence:
    // the game starts, mutes and asks about its music as usual, and no thread is left to wait for.
    static int BuildAll(bool renderMusic = true);

    // Writes a clip as a 16-bit PCM WAV file. Returns false, with a log line, when the file
    // cannot be written.
    static bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);
    // Builds (if needed) and writes every registered effect and loop as "<name>.wav" into the
    // folder, creating it; for listening to the sounds outside the game. Returns files written.
    static int WriteAllWav(const std::filesystem::path& folder);
};

}  // namespace platform
