#pragma once
// Hero 9, the cleric: a blast around her; her skill heals the chain. Its search mode and projectile
// force are configured on its templates (heroes' templates.cpp); its own attack and skill are added
// with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroHelena : public HeroesController {};
