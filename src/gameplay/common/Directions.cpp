/*
 * Converts between the direction enum, unit vectors, animation indices and names. The tables are
 * indexed by the enum's numeric value, so reordering the enum means reordering kNames and kVectors
 * with it. Input without a match gives None, an empty optional or an empty name, except in Facing,
 * which settles on a grid direction for every vector.
 */
#include "gameplay/common/Directions.h"

#include <array>

namespace {

// In enum order.
constexpr std::array<std::string_view, 8> kNames{"Up",     "Down",    "Right",    "Left",
                                                 "UpLeft", "UpRight", "DownLeft", "DownRight"};
// The grid's unit vectors, in animation-index order.
constexpr std::array<platform::Vector2, 4> kVectors{{{0.f, 1.f}, {0.f, -1.f}, {1.f, 0.f}, {-1.f, 0.f}}};

}  // namespace

Direction Directions::HorizontalPart(Direction d) {
    switch (d) {
        case Direction::Right:
        case Direction::UpRight:
        case Direction::DownRight: return Direction::Right;
        case Direction::Left:
        case Direction::UpLeft:
        case Direction::DownLeft: return Direction::Left;
        default: return Direction::None;
    }
}

Direction Directions::VerticalPart(Direction d) {
    switch (d) {
        case Direction::Up:
        case Direction::UpLeft:
        case Direction::UpRight: return Direction::Up;
        case Direction::Down:
        case Direction::DownLeft:
        case Direction::DownRight: return Direction::Down;
        default: return Direction::None;
    }
}

std::optional<platform::Vector2> Directions::VectorOf(Direction d) {
    // kVectors has only four entries, so the diagonals and None (4 to 8) must be turned away
    // before indexing.
    if (!IsGrid(d)) return std::nullopt;
    return kVectors[static_cast<size_t>(d)];
}

Direction Directions::AtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(kVectors.size())) return Direction::None;
    return static_cast<Direction>(index);
}

Direction Directions::Of(platform::Vector2 v) {
    for (size_t i = 0; i < kVectors.size(); ++i)
        if (kVectors[i] == v) return static_cast<Direction>(i);
    return Direction::None;
}

Direction Directions::Facing(platform::Vector2 v) {
    if (v.x > 0.f) return Direction::Right;
    // Positive x has already returned, so a nonzero x here points left: (-0.01, 5) gives Left, not
    // Up.
    if (v.x != 0.f) return Direction::Left;
    if (v.y > 0.f) return Direction::Up;
    return Direction::Down;
}

std::string_view Directions::NameOf(Direction d) {
    auto i = static_cast<size_t>(d);
    // None has the value 8, one past the last name, and gets its empty view from this bounds test.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

Direction Directions::FromName(std::string_view name) {
    // The match is exact, including case: "up" finds nothing and gives None.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Direction>(i);
    return Direction::None;
}
