#pragma once
// The four music loops: the menu's and one per stage map. Each is eight bars, rendered into a
// wrapping buffer so that it repeats without a seam, and peaks at -6 dBFS so that it sits under
// the effects. Handed to the engine's synthesiser (Synth) when the game starts: "music_menu",
// "music_stage_0", "music_stage_1", "music_stage_2".
#include "platform/audio/AudioClip.h"

#include <optional>
#include <span>
#include <string_view>

class MusicLoops {
public:
    static constexpr float kPeakDbfs = -6.f;

    static std::span<const std::string_view> Names();
    // The loop with this name, or nullopt for a name that is not a loop.
    static std::optional<platform::AudioClip> Build(std::string_view name);
};
