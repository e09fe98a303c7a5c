#pragma once
// The event bus: modules that must not know each other exchange named events. A sender names the
// event and attaches up to two values; every listener registered under that name is called at once,
// inside the sender's call, in registration order. There is no queue and no thread: everything runs
// on the main thread.
//
// The bus is process-wide and outlives every scene, so a listener that lives across scene changes
// (the mission counter) hears events from the menu and the stages alike. Names compare as text,
// case-sensitively. Each listener registers when its component is enabled and removes itself, with
// the same object and member function, when it is disabled:
//
//   void DropGamePlayController::OnEnable()  { EventManager::RegisterListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath); }
//   void DropGamePlayController::OnDisable() { EventManager::RemoveListener(Events::EnemiesKiller, this, &DropGamePlayController::OnDeath); }
//
// The game's events are named by the list in EventNames.h; the overloads taking a plain string
// serve tests and tools.
#include "core/EventCustom.h"
#include "core/EventNames.h"
#include "core/EventParam.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

class EventManager {
public:
    std::unordered_map<std::string, EventCustom> eventDictionary;

    // The bus in use: one for the whole process, created on first use and never destroyed (so that
    // components torn down at exit can still remove themselves).
    static EventManager& Instance();

    // Appends the listener to the list of `key`. Registering the same object and function twice
    // under one name is refused (with a warning): a listener hears each send once.
    template <class Object, class Owner, class Param>
        requires std::derived_from<Object, Owner> &&
                 (std::same_as<Param, const EventParam&> || std::same_as<Param, EventParam>)
    static void RegisterListener(const std::string& key, Object* object, void (Owner::*handler)(Param)) {
        if (!object || !handler) return;
        Add(key, std::make_unique<EventCustom::MemberListener<Owner, Param>>(static_cast<Owner*>(object), handler));
    }

    // Removes that listener from the list of `key`; nothing happens when it is not registered.
    template <class Object, class Owner, class Param>
        requires std::derived_from<Object, Owner> &&
                 (std::same_as<Param, const EventParam&> || std::same_as<Param, EventParam>)
    static void RemoveListener(const std::string& key, Object* object, void (Owner::*handler)(Param)) {
        if (!object || !handler) return;
        Remove(key, EventCustom::MemberListener<Owner, Param>(static_cast<Owner*>(object), handler));
    }

    template <class Object, class Owner, class Param>
    static void RegisterListener(const EventName& event, Object* object, void (Owner::*handler)(Param)) {
        RegisterListener(std::string(event.name), object, handler);
    }
    template <class Object, class Owner, class Param>
    static void RemoveListener(const EventName& event, Object* object, void (Owner::*handler)(Param)) {
        RemoveListener(std::string(event.name), object, handler);
    }

    // Calls every listener of `key` with { data = param, data2 = param2, key }. An event nobody
    // listens to does nothing.
    static void TriggerEvent(const std::string& key, EventValue param = {}, EventValue param2 = {});
    // The same for one of the game's events; values of other kinds than the event lists are logged
    // as an error (the event is still delivered).
    static void TriggerEvent(const EventName& event, EventValue param = {}, EventValue param2 = {});
    // Whether a value is of the kind a payload slot asks for.
    static bool Matches(EventPayload kind, const EventValue& value);

    // Listeners registered under `key` now.
    static int ListenerCount(const std::string& key);
    // Forgets every listener (tests, or a full restart of the game's state).
    static void RemoveAllListeners();

private:
    static void Add(const std::string& key, std::unique_ptr<EventCustom::Listener> listener);
    static void Remove(const std::string& key, const EventCustom::Listener& probe);
};
