#pragma once
// Directions of the map's grid, shared by the hero chain and the enemy chains.
//
// The four grid directions Up, Down, Right, Left have unit vectors (world units, y up) and the
// index of the walk animation each one plays (0 up, 1 down, 2 right, 3 left: the enum's values).
// A steering request may also be one of the four diagonals of a swipe; None stands for "no
// direction" (a swipe that cannot be told, or anything unknown). Only the gesture and tutorial
// boundary speaks in names ("Up", "UpRight", "None", …); inside the steering code directions are
// this enum.
#include "platform/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class Direction : std::int8_t { Up = 0, Down = 1, Right = 2, Left = 3, UpLeft, UpRight, DownLeft, DownRight, None };

class Directions {
public:
    // One of the four grid directions.
    static bool IsGrid(Direction d) { return static_cast<int>(d) >= 0 && static_cast<int>(d) < 4; }
    static bool IsVertical(Direction d) { return d == Direction::Up || d == Direction::Down; }
    static bool IsHorizontal(Direction d) { return d == Direction::Right || d == Direction::Left; }
    // The sideways part of a direction (Left of UpLeft, Right of Right), or None.
    static Direction HorizontalPart(Direction d);
    // The up-or-down part of a direction (Up of UpRight, Down of Down), or None.
    static Direction VerticalPart(Direction d);

    // The unit vector of a grid direction, or nothing for the others.
    static std::optional<platform::Vector2> VectorOf(Direction d);
    // The walk-animation index of a grid direction (0 … 3), or -1.
    static int IndexOf(Direction d) { return IsGrid(d) ? static_cast<int>(d) : -1; }
    // The grid direction at an animation index (the arrow buttons' ids), or None outside 0 … 3.
    static Direction AtIndex(int index);
    // The grid direction whose unit vector equals v exactly, else None.
    static Direction Of(platform::Vector2 v);
    // The direction a chain member faces to look along v. The horizontal part wins: any x other
    // than 0 gives Right or Left, however small; then Up for y > 0; everything else (the zero
    // vector too) gives Down.
    static Direction Facing(platform::Vector2 v);

    // At the boundary: "Up", "UpRight", … (the gesture names); "" for None.
    static std::string_view NameOf(Direction d);
    // The direction of a name; None for "None", "Other" or any unknown name.
    static Direction FromName(std::string_view name);
};
