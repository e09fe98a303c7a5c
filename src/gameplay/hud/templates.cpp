// The stage's resource templates: the five map backgrounds "UIGamePlay/BgGP_" + map name, each a
// picture of 26 × 26 world units centred on the origin (the play field inside the walls is
// |x|, |y| ≤ 11), drawn behind everything else. Above each map's top edge lies a strip of what
// is beyond its top wall ("…_Beyond", 26 × 4 units): the camera may look past the map's top
// edge there, so that the top wall shows below the HUD.
#include "core/GameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>

namespace {

constexpr float kMapSize = 26.f;
constexpr float kBeyondHeight = 4.f;
constexpr int kSortMap = -100;

bool RegisterMaps() {
    for (std::string_view map : GameManager::nameMap) {
        std::string path = "UIGamePlay/BgGP_" + std::string(map);
        platform::Resources::Register(path, [path](platform::GameObject& root) {
            auto* sprite = root.AddComponent<platform::SpriteRenderer>(path);
            sprite->size = {kMapSize, kMapSize};
            sprite->sortingOrder = kSortMap;
            platform::GameObject* beyond = platform::GameObject::Create("Beyond", &root.transform());
            beyond->transform().SetLocalPosition({0.f, (kMapSize + kBeyondHeight) * 0.5f, 0.f});
            auto* strip = beyond->AddComponent<platform::SpriteRenderer>(path + "_Beyond");
            strip->size = {kMapSize, kBeyondHeight};
            strip->sortingOrder = kSortMap;
        });
    }
    return true;
}

const bool registeredMaps = RegisterMaps();

}  // namespace
