#pragma once
// The stored lists ("ListMissionSystem", "ListHeroInfo", "listHeroBattle") as JSON text: one object
// whose single member "Items" is the array of the list's elements, in list order. A record element
// is an object with the record's members in declaration order, every value a JSON integer:
//   MissionMain  {"idMission", "starMission", "progress", "receive"}
//   HeroInfo     {"id", "level", "lvlSkill", "quality", "exp", "bestKill"}
//   int          a plain integer
// Whitespace means nothing when reading; the game always writes the text pretty-printed.
//
// Reading is strict about what it needs and lenient about the rest: a record must have every one of
// its members as a whole number within 32 bits (members it does not know are ignored, so a later
// version may add some), and anything short of that refuses the whole list rather than guess at a
// player's progress.
#include "core/HeroInfo.h"
#include "core/MissionMain.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Defined for the element types int, MissionMain and HeroInfo (JsonHelper.cpp).
class JsonHelper {
public:
    // The wrapper object's text; pretty-printed (four-space indent, one member per line) when asked.
    template <class T> static std::string ToJson(const std::vector<T>& array, bool prettyPrint);
    // The array held in "Items", or nullopt when the text is not such a wrapper of T, with *error
    // (when given) saying what is wrong and where ("line 3, column 7: …", "element 2: no member
    // \"exp\""). Never throws.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json, std::string* error = nullptr);
};
