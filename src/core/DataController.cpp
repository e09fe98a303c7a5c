/*
 * Looks up the class-wide record lists by id through one shared linear search, and hands back a
 * pointer into the list itself, so callers change the stored record and not a copy.
 */
#include "core/DataController.h"

namespace {

// `idOf` picks the field to compare, because missions keep their id in `idMission` and the others
// in `id`. With duplicate ids the earliest record wins.
template <class Record, class IdOf>
Record* FindFirst(std::vector<Record>& list, int id, IdOf idOf) {
    for (Record& record : list)
        if (idOf(record) == id) return &record;
    return nullptr;
}

}  // namespace

HeroInfo* DataController::GetHeroByID(int id) {
    return FindFirst(ListHeroInfo, id, [](const HeroInfo& r) { return r.id; });
}

HeroStat* DataController::GetStatHeroByID(int id) {
    return FindFirst(ListHeroStat, id, [](const HeroStat& r) { return r.id; });
}

HeroQualityAttribute* DataController::GetQualityAttibuteHeroByID(int id) {
    return FindFirst(ListHeroQualityAttribute, id, [](const HeroQualityAttribute& r) { return r.id; });
}

MissionMain* DataController::GetMissionMainByID(int id) {
    return FindFirst(ListMissionSystem, id, [](const MissionMain& r) { return r.idMission; });
}

EnemiesStat* DataController::GetStatEnemiesByID(int id) {
    return FindFirst(ListEnemiesStat, id, [](const EnemiesStat& r) { return r.id; });
}

// Destroys the records, so pointers from earlier lookups must not be used afterwards.
void DataController::Clear() {
    ListMissionSystem.clear();
    ListHeroInfo.clear();
    ListHeroStat.clear();
    ListHeroQualityAttribute.clear();
    ListEnemiesStat.clear();
}
