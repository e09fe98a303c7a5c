#pragma once
// Hero 7, the spell-slinger: magic shots at an enemy around her. Its search mode and projectile
// force are configured on its templates (heroes' templates.cpp); its own attack and skill are added
// with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroYoi : public HeroesController {};
