// The names at the gesture and tutorial boundary map onto the steering code's directions and
// back, and only the four grid directions have a vector and a walk animation.
#include "gameplay/common/Directions.h"

#include <gtest/gtest.h>

#include <string>

TEST(Directions, NamesRoundTripAndOnlyTheGridHasVectorsAndAnimations) {
    const char* const names[] = {"Up", "Down", "Right", "Left", "UpLeft", "UpRight", "DownLeft", "DownRight"};
    for (const char* name : names) {
        Direction d = Directions::FromName(name);
        EXPECT_EQ(Directions::NameOf(d), name);
        bool grid = std::string(name).size() <= 5;
        EXPECT_EQ(Directions::IsGrid(d), grid) << name;
        EXPECT_EQ(Directions::VectorOf(d).has_value(), grid) << name;
        if (grid) {
            EXPECT_EQ(Directions::Of(*Directions::VectorOf(d)), d) << name;
            EXPECT_EQ(Directions::AtIndex(Directions::IndexOf(d)), d) << name;
        } else {
            EXPECT_EQ(Directions::IndexOf(d), -1) << name;
        }
    }
    for (const char* unknown : {"None", "Other", "up", ""}) EXPECT_EQ(Directions::FromName(unknown), Direction::None);
    EXPECT_EQ(Directions::NameOf(Direction::None), "");
    EXPECT_EQ(Directions::AtIndex(4), Direction::None);
    EXPECT_EQ(Directions::Of({0.7071f, 0.7071f}), Direction::None) << "not exactly one of the four";
    EXPECT_EQ(Directions::HorizontalPart(Direction::UpLeft), Direction::Left);
    EXPECT_EQ(Directions::VerticalPart(Direction::DownRight), Direction::Down);
    EXPECT_EQ(Directions::HorizontalPart(Direction::Up), Direction::None);
}
