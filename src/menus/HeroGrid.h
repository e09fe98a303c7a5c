#pragma once
// The ten hero portraits in their slots, two rows of five, as the hero panel and the leader pick
// both show them: a button "OnclickHero(id)" per hero calling the controller's OnclickHero, the
// face in skin "set 0", and the selection ring the controller moves behind the chosen one. The
// controller keeps the slots in `allHeroes`, the faces in `graphicAllHero` and the ring in
// `Selected`, in hero-id order.
#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

#include <fmt/format.h>

namespace menu_ui {

inline constexpr platform::Vector2 kHeroSlotSize{150.f, 150.f};

// Builds the grid under `parent`, `width` wide, its top `top` canvas units below the parent's top.
template <class Controller>
void BuildHeroGrid(platform::Transform& parent, Controller& controller, float width, float top) {
    platform::GameObject* grid = platform::ui::MakeRect(parent, "Heroes", {}, {width, 340.f});
    Place(grid, {0.5f, 1.f}, {0.f, top}, {width, 340.f});
    for (int id = 0; id < GameManager::kHeroKinds; ++id) {
        platform::Button* slot = platform::ui::MakeButton(grid->transform(), fmt::format("OnclickHero({})", id),
                                                          "UIMain/PortraitSlot", {}, kHeroSlotSize, controller,
                                                          [c = &controller, id] { c->OnclickHero(id); });
        platform::Image* face = Picture(slot->transform(), "Portrait", fmt::format("SkeletonHero/{}/front", id),
                                        {0.f, 4.f}, {124.f, 124.f});
        face->preserveAspect = true;
        face->skin = "set 0";
        controller.allHeroes.push_back(slot->template GetComponent<platform::RectTransform>());
        controller.graphicAllHero.push_back(face);
    }
    platform::Image* ring = Picture(grid->transform(), "Selected", "UIMain/SelectRing", {}, kHeroSlotSize);
    controller.Selected = &ring->gameObject();
}

}  // namespace menu_ui
