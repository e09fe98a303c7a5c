#pragma once
// The four directions of the map's grid, shared by the hero chain and the enemy chains: their
// names ("Up", "Down", "Right", "Left"), unit vectors (world units, y up) and the index of the
// walk animation each one plays (0 up, 1 down, 2 right, 3 left). Anything else — a diagonal
// swipe name, "None", "Other", a vector that is not exactly one of the four — is "no direction".
#include "platform/math/Vector2.h"

#include <optional>
#include <string_view>

class Directions {
public:
    static constexpr std::string_view kUp = "Up";
    static constexpr std::string_view kDown = "Down";
    static constexpr std::string_view kRight = "Right";
    static constexpr std::string_view kLeft = "Left";

    // The unit vector of a name, or nothing for any other name.
    static std::optional<platform::Vector2> VectorOf(std::string_view name);
    // The walk-animation index of a name (0 … 3), or -1 for any other name.
    static int IndexOf(std::string_view name);
    // The name at an animation index, or "" outside 0 … 3.
    static std::string_view NameAt(int index);
    // The name of a vector that equals one of the four unit vectors exactly, else "".
    static std::string_view NameOf(platform::Vector2 v);
    // The direction a chain member faces to look along v. The horizontal part wins: any x other
    // than 0 gives "Right" or "Left", however small; then "Up" for y > 0; everything else (the zero
    // vector too) gives "Down".
    static std::string_view Facing(platform::Vector2 v);
    static bool IsDirection(std::string_view name) { return IndexOf(name) >= 0; }
};
