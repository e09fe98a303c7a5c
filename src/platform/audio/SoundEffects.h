#pragma once
// The game's short sound effects, one recipe each: a handful of tones (see Tone) laid out in
// time in a buffer of fixed length, then normalised to the recipe's peak level.
#include "platform/audio/AudioClip.h"

#include <optional>
#include <span>
#include <string_view>

namespace platform {

class SoundEffects {
public:
    // Most effects peak here; the attack sounds that play many at a time peak at kCrowdPeakDbfs.
    static constexpr float kPeakDbfs = -1.f;
    static constexpr float kCrowdPeakDbfs = -4.f;

    static std::span<const std::string_view> Names();
    // The effect with this name, or nullopt for a name that is not an effect.
    static std::optional<AudioClip> Build(std::string_view name);
};

}  // namespace platform
