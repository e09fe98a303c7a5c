/*
 * Dresses the portrait for a hero id, reading the tier for the skin from the hero's record.
 */
#include "menus/HeroAdd.h"

#include "core/DataController.h"
#include "platform/ui/SkeletonGraphic.h"

#include <fmt/format.h>

void HeroAdd::SetSkeletonHero(int idHr) {
    idHero = idHr;
    if (!skeletonHero) return;
    const HeroInfo* info = DataController::GetHeroByID(idHr);
    skeletonHero->SetSkeletonData(fmt::format("SkeletonHero/{}", idHr));
    // A hero without a record is shown in "set 0".
    skeletonHero->SetSkin(fmt::format("set {}", info ? info->quality : 0));
    skeletonHero->SetAnimation(0, "move_B", true);
}
