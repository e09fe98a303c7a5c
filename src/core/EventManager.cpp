#include "core/EventManager.h"

#include "platform/util/Log.h"

EventManager& EventManager::Instance() {
    static EventManager* bus = new EventManager();  // never destroyed, see the header
    return *bus;
}

void EventManager::Add(const std::string& key, std::unique_ptr<EventCustom::Listener> listener) {
    if (!Instance().eventDictionary[key].Add(std::move(listener)))
        platform::Log::WarningOnce("EventManager.twice." + key,
                                   fmt::format("a listener registered twice for '{}' (register in OnEnable and "
                                               "remove in OnDisable); the second registration is ignored",
                                               key));
}

void EventManager::Remove(const std::string& key, const EventCustom::Listener& probe) {
    auto& dictionary = Instance().eventDictionary;
    auto it = dictionary.find(key);
    if (it != dictionary.end()) it->second.Remove(probe);
}

void EventManager::TriggerEvent(const std::string& key, EventValue param, EventValue param2) {
    auto& dictionary = Instance().eventDictionary;
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return;
    EventParam payload{std::move(param), std::move(param2), key};
    // Listeners may register for other names during the send, which can rehash the dictionary but
    // never moves the list itself: unordered_map keeps its elements in place.
    it->second.Invoke(payload);
}

bool EventManager::Matches(EventPayload kind, const EventValue& value) {
    switch (kind) {
        case EventPayload::None: return value.isNone();
        case EventPayload::Int: return value.isInt();
        case EventPayload::Holder: return value.isHolder();
    }
    return false;
}

void EventManager::TriggerEvent(const EventName& event, EventValue param, EventValue param2) {
    std::string key(event.name);
    if (!Matches(event.data, param) || !Matches(event.data2, param2))
        platform::Log::ErrorOnce("EventManager.payload." + key,
                                 fmt::format("'{}' was sent with values of other kinds than it carries; "
                                             "its listeners may read nothing",
                                             key));
    TriggerEvent(key, std::move(param), std::move(param2));
}

int EventManager::ListenerCount(const std::string& key) {
    auto& dictionary = Instance().eventDictionary;
    auto it = dictionary.find(key);
    return it == dictionary.end() ? 0 : it->second.Count();
}

void EventManager::RemoveAllListeners() {
    // The lists stay in the dictionary: one of them may be in the middle of a send.
    for (auto& [key, list] : Instance().eventDictionary) list.Clear();
}
