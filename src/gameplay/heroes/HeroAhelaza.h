#pragma once
// Hero 0, the knight: sword slashes at the enemies ahead; her skill armours the whole chain. Its
// search mode and projectile force are configured on its templates (heroes' templates.cpp); its own
// attack and skill are added with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroAhelaza : public HeroesController {};
