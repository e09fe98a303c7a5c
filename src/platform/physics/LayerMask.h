#pragma once
// Physics layers by name. Every GameObject carries a layer number (0 … 31, `GameObject::layer`);
// queries filter by a mask with one bit per layer (`1 << layer`). The names live in one table in
// LayerMask.cpp: add a layer there by giving a free number its name.
#include <initializer_list>
#include <string_view>

namespace platform {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kEverything = ~0;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of the layer, or "" for an unnamed or out-of-range number.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers. An unknown name adds nothing and is reported once in the log.
    static int GetMask(std::initializer_list<std::string_view> names);
    // The bit of one layer (0 for a number outside 0 … 31, so that it matches no mask).
    static constexpr int Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
};

}  // namespace platform
