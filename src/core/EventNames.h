#pragma once
// Every event the game sends on the bus (EventManager), with the kind of value each of its two
// payload slots carries. Senders and listeners name events through this list, never by a string of
// their own; a new event (drops, power-ups, missions, …) is added here first.
//
//   Events::HeroesKiller  data = the hero's id, data2 = the hero's object (its position)
//
// Sending an event with values of other kinds than listed is a mistake in the sender: it is logged
// as an error (once per event) and the event is still delivered.
#include <array>
#include <string_view>

// What one payload slot of an event holds.
enum class EventPayload {
    None,    // nothing
    Int,     // a whole number
    Holder,  // a scene object whose position the listener reads
};

struct EventName {
    std::string_view name;
    EventPayload data = EventPayload::None;
    EventPayload data2 = EventPayload::None;
};

namespace Events {

using P = EventPayload;

// An enemy died (after it left AllEnemies, before its object goes): its object.
inline constexpr EventName EnemiesKiller{"EnemiesKiller", P::Holder, P::None};
// A hero of the chain died or was cut off: its id and its object.
inline constexpr EventName HeroesKiller{"HeroesKiller", P::Int, P::Holder};
// The leader ate hero food: the hero id the food carried.
inline constexpr EventName EatHeroFood{"EatHeroFood", P::Int, P::None};
// A hero-food pickup ran out of time uneaten.
inline constexpr EventName HeroFood{"HeroFood", P::None, P::None};
// The last coin near the map's centre was picked up while the stage is finishing.
inline constexpr EventName Win{"Win", P::None, P::None};
// Power-ups the leader picked up; the map power-ups carry them out.
inline constexpr EventName FreezeAllEnemies{"FreezeAllEnemies", P::None, P::None};
inline constexpr EventName BuffShield{"BuffShield", P::None, P::None};
inline constexpr EventName TreasuresDrop{"TreasuresDrop", P::None, P::None};
inline constexpr EventName BuffAtkSpeed{"BuffAtkSpeed", P::None, P::None};
inline constexpr EventName BuffHp{"BuffHp", P::None, P::None};
inline constexpr EventName Magnet{"Magnet", P::None, P::None};
// The bomb power-up: the leader's object, where the bomb goes off.
inline constexpr EventName BombExplode{"BombExplode", P::Holder, P::None};
// A mission counter advances: the mission id and the amount.
inline constexpr EventName MissionSystem{"MissionSystem", P::Int, P::Int};

inline constexpr std::array kAll{EnemiesKiller, HeroesKiller,  EatHeroFood, HeroFood, Win,
                                 FreezeAllEnemies, BuffShield, TreasuresDrop, BuffAtkSpeed, BuffHp,
                                 Magnet,        BombExplode,   MissionSystem};

}  // namespace Events
