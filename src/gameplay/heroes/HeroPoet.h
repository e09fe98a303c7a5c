#pragma once
// Hero 6, the duellist: rapier thrusts at the single enemy ahead. Its search mode and projectile
// force are configured on its templates (heroes' templates.cpp); its own attack and skill are added
// with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroPoet : public HeroesController {};
