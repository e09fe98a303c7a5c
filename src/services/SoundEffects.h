#pragma once
// The game's short sound effects, one recipe each: a handful of tones (see Tone) laid out in
// time in a buffer of fixed length, then normalised to the recipe's peak level. The recipes are
// handed to the engine's synthesiser (Synth) when the game starts: "button", "win", "lose",
// "upgrade", "upgrade_skill", "bomb", "gem", "reward", "dead", "get_hero", "sword", "bow", "gun",
// "magic", "skill".
#include "platform/audio/AudioClip.h"

#include <optional>
#include <span>
#include <string_view>

class SoundEffects {
public:
    // Most effects peak here; the attack sounds that play many at a time peak at kCrowdPeakDbfs.
    static constexpr float kPeakDbfs = -1.f;
    static constexpr float kCrowdPeakDbfs = -4.f;

    static std::span<const std::string_view> Names();
    // The effect with this name, or nullopt for a name that is not an effect.
    static std::optional<platform::AudioClip> Build(std::string_view name);
};
