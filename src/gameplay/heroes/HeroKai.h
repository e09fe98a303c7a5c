#pragma once
// Hero 1, the archer: arrows at the first enemy ahead. Its search mode and projectile force are
// configured on its templates (heroes' templates.cpp); its own attack and skill are added with the
// hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroKai : public HeroesController {};
