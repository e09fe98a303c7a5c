#include "gameplay/common/Directions.h"

#include <array>

namespace {

struct Entry {
    std::string_view name;
    platform::Vector2 vector;
};
// In animation-index order.
constexpr std::array<Entry, 4> kTable{{
    {Directions::kUp, {0.f, 1.f}},
    {Directions::kDown, {0.f, -1.f}},
    {Directions::kRight, {1.f, 0.f}},
    {Directions::kLeft, {-1.f, 0.f}},
}};

}  // namespace

std::optional<platform::Vector2> Directions::VectorOf(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) return std::nullopt;
    return kTable[static_cast<size_t>(i)].vector;
}

int Directions::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view Directions::NameAt(int index) {
    if (index < 0 || index >= static_cast<int>(kTable.size())) return {};
    return kTable[static_cast<size_t>(index)].name;
}

std::string_view Directions::NameOf(platform::Vector2 v) {
    for (const Entry& e : kTable)
        if (e.vector == v) return e.name;
    return {};
}

std::string_view Directions::Facing(platform::Vector2 v) {
    if (v.x > 0.f) return kRight;
    if (v.x != 0.f) return kLeft;
    if (v.y > 0.f) return kUp;
    return kDown;
}
