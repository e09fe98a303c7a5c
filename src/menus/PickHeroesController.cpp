/*
 * Keeps the leader choice and redraws everything that depends on it. OnclickHero is the one path
 * for a change: the start of the panel, a portrait and both arrows end there. It stores the id in
 * idHr and in GameManager, looks up the hero's records, and then calls the Set methods, which read
 * idHr and heroInfo and so must run after the lookup.
 */
#include "menus/PickHeroesController.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace {

// The range is tested before the array is read, so an id outside the hero list counts as locked.
bool Unlocked(int id) {
    return id >= 0 && id < GameManager::kHeroKinds && GameManager::unlockHero[static_cast<size_t>(id)] > 0;
}

}  // namespace

// With heroes 0, 1, 2 and 9 unlocked, the hero before 9 is 2, and the hero before 0 is -1 because
// the loop never runs.
int PickHeroesController::PreviousUnlocked(int id) {
    for (int i = id - 1; i >= 0; --i)
        if (Unlocked(i)) return i;
    return -1;
}

int PickHeroesController::NextUnlocked(int id) {
    for (int i = id + 1; i < GameManager::kHeroKinds; ++i)
        if (Unlocked(i)) return i;
    return -1;
}

void PickHeroesController::Start() {
    SetGraphic();
    SetPosIconHeroStart();
    OnclickHero(GameManager::idHeroLeader);
}

// The index is the hero id in both lists, and unlockHero is read without a range check, so
// graphicAllHero must not be longer than that array. The press is blocked in two places: on the
// portrait's raycast and on the slot's button.
void PickHeroesController::SetGraphic() {
    for (int i = 0; i < static_cast<int>(graphicAllHero.size()); ++i) {
        if (!graphicAllHero[i]) continue;
        const bool locked = GameManager::unlockHero[static_cast<size_t>(i)] == 0;
        graphicAllHero[i]->grey = locked;
        graphicAllHero[i]->raycastTarget = !locked;
        if (i < static_cast<int>(allHeroes.size()) && allHeroes[i])
            if (auto* button = allHeroes[i]->GetComponent<platform::Button>()) button->interactable = !locked;
    }
}

// Moving the locked slots to the end in ascending id keeps them in id order among themselves. If
// slots 0 to 9 start in order and only 0, 1, 2 and 9 are unlocked, the result is 0, 1, 2, 9, 3, 4,
// 5, 6, 7, 8. The layout reads sibling order, so it has to come after the moves.
void PickHeroesController::SetPosIconHeroStart() {
    for (int i = 0; i < static_cast<int>(allHeroes.size()); ++i)
        if (allHeroes[i] && GameManager::unlockHero[static_cast<size_t>(i)] < 1)
            allHeroes[i]->transform().SetAsLastSibling();
    LayoutSlots();
}

// The slots sit in a grid by their order among their siblings.
void PickHeroesController::LayoutSlots() {
    if (allHeroes.empty() || !allHeroes[0]) return;
    platform::Transform* parent = allHeroes[0]->transform().parent();
    if (!parent) return;
    const int count = parent->childCount();
    // Rounds up, so a part-filled last row counts: 10 slots in 5 columns give (10 + 4) / 5 = 2
    // rows.
    const int rows = (static_cast<int>(allHeroes.size()) + gridColumns - 1) / gridColumns;
    int slot = 0;
    for (int c = 0; c < count; ++c) {
        auto* r = parent->GetChild(c)->gameObject().GetComponent<platform::RectTransform>();
        bool isSlot = false;
        for (auto& s : allHeroes) isSlot = isSlot || s.get() == r;
        // Other children of the parent are passed over without using up a grid cell.
        if (!r || !isSlot) continue;
        const int col = slot % gridColumns, row = slot / gridColumns;
        // Centres the grid on the anchor. With 5 columns, 2 rows and steps of 170, slot 0 lands at
        // (-340, 85) and slot 7, in column 2 of row 1, at (0, -85).
        r->anchoredPosition = {(col - (gridColumns - 1) * 0.5f) * gridStepX, ((rows - 1) * 0.5f - row) * gridStepY};
        ++slot;
    }
}

void PickHeroesController::OnclickHero(int idHero) {
    menu_ui::ButtonSound();
    idHr = idHero;
    GameManager::idHeroLeader = idHero;
    heroInfo = DataController::GetHeroByID(idHr);
    heroStat = DataController::GetStatHeroByID(idHr);
    SetSelect();
    SetSkeletonHero();
    SetQuality();
    SetClipExp();
    SetButtonBackNext();
}

void PickHeroesController::OnclickBackHero() {
    int previous = PreviousUnlocked(idHr);
    if (previous >= 0) OnclickHero(previous);
}

void PickHeroesController::OnclickNextHero() {
    int next = NextUnlocked(idHr);
    if (next >= 0) OnclickHero(next);
}

void PickHeroesController::SetSelect() {
    if (!Selected || idHr < 0 || idHr >= static_cast<int>(allHeroes.size()) || !allHeroes[idHr]) return;
    // The marker becomes a child of the chosen slot, so it needs no grid position of its own.
    Selected->transform().SetParent(&allHeroes[idHr]->transform(), false);
    Selected->transform().SetLocalPosition({0.f, 10.f, 0.f});
    Selected->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
    Selected->transform().SetAsFirstSibling();  // behind the portrait
}

// Both figures show the same hero and differ only in animation. The skin follows the quality, so
// quality 3 picks "set 3", and a hero without a record gets "set 0". The skeleton data is set
// first because skins and animations are looked up by name in it.
void PickHeroesController::SetSkeletonHero() {
    const std::string data = fmt::format("SkeletonHero/{}", idHr);
    const std::string skin = fmt::format("set {}", heroInfo ? heroInfo->quality : 0);
    if (skeletonHero) {
        skeletonHero->SetSkeletonData(data);
        skeletonHero->SetSkin(skin);
        skeletonHero->SetAnimation(0, "idle", true);
    }
    if (skeletonHrLeader) {
        skeletonHrLeader->SetSkeletonData(data);
        skeletonHrLeader->SetSkin(skin);
        skeletonHrLeader->SetAnimation(0, "move_B", true);
    }
}

void PickHeroesController::SetQuality() {
    const int quality = heroInfo ? heroInfo->quality : 0;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->SetActive(i < quality);
    SetTextNameHero();
}

void PickHeroesController::SetTextNameHero() {
    if (nameHero) nameHero->SetText(platform::Localization::Get("Heroes/Name_Hero_" + std::to_string(idHr)));
    if (bestKill) bestKill->SetText(fmt::format("{}", heroInfo ? heroInfo->bestKill : 0));
}

// The bar shows experience as a share of what the current level needs: 50 of 200 fills 0.25, and
// the cast keeps that fraction. A locked hero or a missing record leaves it empty.
void PickHeroesController::SetClipExp() {
    const int level = heroInfo ? heroInfo->level : 1;
    if (ClipExp) {
        if (!Unlocked(idHr) || !heroInfo)
            ClipExp->fillAmount = 0.f;
        else
            ClipExp->fillAmount = static_cast<float>(heroInfo->exp) / GameManager::ExpToLeaveLevel(level);
    }
    if (levelHero)
        levelHero->SetText(fmt::format("{} {}", platform::Localization::Get("UIText/Attribute_Level"), level));
}

// Uses the same searches as the arrow handlers, so an arrow is shown only when pressing it would
// find a hero.
void PickHeroesController::SetButtonBackNext() {
    if (buttonNextBack.size() < 2) return;
    if (buttonNextBack[0]) buttonNextBack[0]->SetActive(PreviousUnlocked(idHr) >= 0);
    if (buttonNextBack[1]) buttonNextBack[1]->SetActive(NextUnlocked(idHr) >= 0);
}
