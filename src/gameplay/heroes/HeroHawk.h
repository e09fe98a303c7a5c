#pragma once
// Hero 4, the axe hunter: slashes at the enemies ahead, a thrown axe as his skill. Its search mode
// and projectile force are configured on its templates (heroes' templates.cpp); its own attack and
// skill are added with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroHawk : public HeroesController {};
