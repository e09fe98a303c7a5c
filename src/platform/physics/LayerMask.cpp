/*
 * Translates between layer names and numbers through one fixed table, and combines named layers
 * into query masks.
 */
#include "platform/physics/LayerMask.h"

#include "platform/util/Log.h"

#include <array>
#include <string>

namespace platform {
namespace {
// The game's layers. Numbers are stored in objects and masks, so a name keeps its number for good.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames{
    "Default",  // 0
    "Hero",     // 1
    "Enemy",    // 2
    "Wall",     // 3
    "Coin",     // 4
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

// Ors one bit per known name, so duplicates change nothing: "Enemy" and "Wall" give 4 | 8 = 12. An
// empty list, or one of only unknown names, gives 0, which selects no layer.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::WarningOnce("LayerMask:" + std::string(name),
                             "no physics layer named '" + std::string(name) +
                                 "' (name it in the table of LayerMask.cpp); the mask leaves it out");
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

}  // namespace platform
