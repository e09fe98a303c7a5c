/*
 * Fills a pop-up with one hero's skeleton and up to three attribute lines. Awake loads the name
 * table that Line turns into text, so SetInfo has to run after it. SetInfo looks the hero and its
 * quality record up by id, hands the quality to the skeleton skin, whitens the reached lines and
 * then writes the texts.
 */
#include "menus/InfoAwakeHero.h"

#include "core/DataController.h"
#include "menus/MenuWidgets.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

void InfoAwakeHero::Awake() {
    nameAttributeFollowID = {"Damage",       "Armor",          "AttackSpeed", "Range",        "SpeedBullet",
                             "RadiusBullet", "ExplodeOnDeath", "HealOnHit",   "FreezeOnHit", "RootOnHit"};
}

void InfoAwakeHero::Start() {
    if (!board) return;
    board->transform().SetLocalScale({0.f, 0.f, 0.f});
    platform::Tween::Scale(&board->gameObject(), {1.f, 1.f, 1.f}, kPopTime).Ease(platform::Ease::OutBack);
}

// An id outside the table gives an empty string. Id 0 with 20 gives "+20% " and the Damage label,
// while id 7 lies above kLastPercentAttribute and gives the HealOnHit label alone.
std::string InfoAwakeHero::Line(int idAttribute, int percent) const {
    if (idAttribute < 0 || idAttribute >= static_cast<int>(nameAttributeFollowID.size())) return {};
    const std::string label =
        platform::Localization::Get("UIText/Attribute_" + nameAttributeFollowID[static_cast<size_t>(idAttribute)]);
    if (idAttribute > kLastPercentAttribute) return label;
    return fmt::format("+{}% {}", percent, label);
}

void InfoAwakeHero::SetInfo(int idHr) {
    const HeroInfo* hero = DataController::GetHeroByID(idHr);
    const HeroQualityAttribute* q = DataController::GetQualityAttibuteHeroByID(idHr);
    // A hero that isn't found counts as quality 0, which whitens no line.
    const int quality = hero ? hero->quality : 0;
    SetSkeletonHero(idHr, quality);
    // Quality 2 whitens entries 0 and 1; the others keep the colour they have.
    for (int i = 0; i < static_cast<int>(textQuality.size()); ++i)
        if (textQuality[i] && i < quality) textQuality[i]->color = {1.f, 1.f, 1.f, 1.f};
    // Without a quality record the texts stay as they were.
    if (!q) return;
    const std::array<std::string, 3> lines = {Line(q->idquality1, q->percentquality1),
                                              Line(q->idquality2, q->percentquality2),
                                              Line(q->idquality3, q->percentquality3)};
    for (size_t i = 0; i < lines.size() && i < textQuality.size(); ++i)
        if (textQuality[i]) textQuality[i]->SetText(lines[i]);
}

void InfoAwakeHero::SetSkeletonHero(int idHr, int quality) {
    if (!skeletonHr) return;
    skeletonHr->SetSkeletonData(fmt::format("SkeletonHero/{}", idHr));
    skeletonHr->SetSkin(fmt::format("set {}", quality));
    skeletonHr->SetAnimation(0, "idle", true);
}

void InfoAwakeHero::OnclickOk() {
    menu_ui::ButtonSound();
    platform::Destroy(&gameObject());
}
