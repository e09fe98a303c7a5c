#pragma once
// A player's progress for simulated runs: how many heroes are unlocked, their level, skill level
// and tier, and the support items' levels. Every run starts at its first stage with the leader
// Ahelaza and the two heroes of the first play (Kai, Semu) in the chain, no boosts bought and no
// coins or kills yet, as a run begun from the pre-battle window without gems does.
//
//   fresh   3 heroes unlocked, level 1, skill 1, tier 0, support items at level 1
//   mid     6 heroes unlocked, level 20, skill 3, tier 1, support items at level 3
//   maxed  10 heroes unlocked, level 50, skill 5, tier 3, support items at level 5, big coins bought
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Profile {
    std::string_view name;
    int heroes = 3;
    int level = 1;
    int skill = 1;
    int tier = 0;
    int support = 1;
    int bigCoin = 0;

    static std::span<const Profile> All();
    static std::optional<Profile> Named(std::string_view name);
    // Writes the profile into the game's state (GameManager, DataController::ListHeroInfo) for a
    // run that starts at `stage`. The tutorial counts as done.
    void Apply(int stage) const;
};
