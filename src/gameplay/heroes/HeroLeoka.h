#pragma once
// Hero 8, the greatblade warrior: wide slashes along her facing. Its search mode and projectile
// force are configured on its templates (heroes' templates.cpp); its own attack and skill are added
// with the hero kinds.
#include "gameplay/heroes/HeroesController.h"

class HeroLeoka : public HeroesController {};
