#pragma once
// The paths of the ten heroes' templates (built in the heroes' templates.cpp), by hero id 0 … 9:
// "HeroesLeader/Leader_" + name for a chain's leader, "HeroesTail/" + name for a hero behind it.
#include <string>

namespace HeroTemplates {

std::string LeaderPath(int id);
std::string TailPath(int id);

}  // namespace HeroTemplates
