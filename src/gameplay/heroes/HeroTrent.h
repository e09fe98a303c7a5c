#pragma once
// Hero 3, the gunner: rifle shots at the first enemy ahead. Its search mode and projectile force
// are configured on its templates (heroes' templates.cpp); its own attack and skill are added with
// the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroTrent : public HeroesController {};
