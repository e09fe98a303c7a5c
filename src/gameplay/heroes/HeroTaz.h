#pragma once
// Hero 5, the bomber: lobbed bombs; at the top tier he blows up when he falls. Its search mode and
// projectile force are configured on its templates (heroes' templates.cpp); its own attack and
// skill are added with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroTaz : public HeroesController {};
