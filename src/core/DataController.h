#pragma once
// The game's working records, class-wide for the whole process: the player's hero and mission
// progress (stored, see the save controller) and the base stats rebuilt from the CSV tables at every
// start. After start-up records are changed in place but never added or removed, so a pointer
// returned by a lookup stays valid for the rest of the process.
#include "core/StatRecord.h"
#include "core/HeroInfo.h"
#include "core/HeroQualityAttribute.h"
#include "core/MissionMain.h"

#include <vector>

class DataController {
public:
    static inline std::vector<MissionMain> ListMissionSystem;
    static inline std::vector<HeroInfo> ListHeroInfo;
    static inline std::vector<HeroStat> ListHeroStat;
    static inline std::vector<HeroQualityAttribute> ListHeroQualityAttribute;
    static inline std::vector<EnemiesStat> ListEnemiesStat;

    // Each returns the first record whose id matches, or nullptr when there is none. Ids come from
    // stored progress and data files as well as code, so callers check the result.
    static HeroInfo* GetHeroByID(int id);
    static HeroStat* GetStatHeroByID(int id);
    static HeroQualityAttribute* GetQualityAttibuteHeroByID(int id);
    static MissionMain* GetMissionMainByID(int id);
    static EnemiesStat* GetStatEnemiesByID(int id);

    // Empties all five lists (tests and tools that build their own data).
    static void Clear();
};
