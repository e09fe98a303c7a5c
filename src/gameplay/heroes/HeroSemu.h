#pragma once
// Hero 2, the mage: a lobbed orb that bursts on the nearest enemy around him. Its search mode and
// projectile force are configured on its templates (heroes' templates.cpp); its own attack and
// skill are added with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroSemu : public HeroesController {};
