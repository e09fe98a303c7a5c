#pragma once
// The real stage with the spawner stopped and the chain parked (see EnemyScene), for the drops,
// the leader's pickups and the map power-ups: helpers to drop items by hand, count what lies on
// the field and listen to the events the pickups send.
#include "gameplay/enemies/EnemyScene.h"

#include "core/EventManager.h"
#include "gameplay/pickups/DropGamePlayController.h"
#include "gameplay/pickups/EffectMap.h"
#include "gameplay/pickups/FoodDrop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pickup_test {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

inline const char* const kDropTags[] = {"Treasures", "Freeze", "Attack", "Shield", "Bomb",   "Health",
                                        "Magnet",    "Coin",   "Coin5",  "Coin10", "HeroFood"};

class PickupScene : public enemy_test::EnemyScene {
protected:
    DropGamePlayController* drops() const { return harness->engine().FindObjectOfType<DropGamePlayController>(); }
    EffectMap* effects() const { return harness->engine().FindObjectOfType<EffectMap>(); }

    // Live objects with this tag.
    static int CountTag(std::string_view tag) {
        return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size());
    }
    // Live objects named like this (effects are named after their template's last part).
    int CountNamed(std::string_view name) const {
        int n = 0;
        for (GameObject* o : harness->engine().AllObjects(false)) n += o->name == name && o->alive();
        return n;
    }
    // Every drop lying on the field, by tag.
    static std::map<std::string, int> Field() {
        std::map<std::string, int> field;
        for (const char* tag : kDropTags)
            if (int n = CountTag(tag)) field[tag] = n;
        return field;
    }
    // An item dropped by the drop controller at `at` (so it knows the leader).
    FoodDrop* Drop(const std::string& path, Vector2 at) {
        GameObject* o = drops()->InstanceItemDrop(path, Vector3{at.x, at.y, 0.f}, false);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<FoodDrop>() : nullptr;
    }
};

// Every event of the given names, in order: its name and its whole-number data.
struct EventLog {
    struct Entry {
        std::string key;
        int data;
        int data2;
    };
    std::vector<Entry> entries;
    std::vector<std::string> names;
    explicit EventLog(std::vector<std::string> events) : names(std::move(events)) {
        for (const auto& n : names) EventManager::RegisterListener(n, this, &EventLog::On);
    }
    ~EventLog() {
        for (const auto& n : names) EventManager::RemoveListener(n, this, &EventLog::On);
    }
    void On(const EventParam& p) { entries.push_back({p.key, p.data.asInt().value_or(-1), p.data2.asInt().value_or(-1)}); }
    int Count(std::string_view key) const {
        int n = 0;
        for (const auto& e : entries) n += e.key == key;
        return n;
    }
};

}  // namespace pickup_test
