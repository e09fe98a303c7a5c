/*
 * Builds one ordered JSON object from GameManager's static fields, DataController's record lists
 * and the sections that other modules have registered. RegisterStateSection puts a name and a
 * producer function into a list shared with DumpStateJson, which calls each producer while it
 * dumps, so the text shows the values of that moment. Two small helpers turn record lists into
 * arrays, one object per record. The keys are written out by hand, so a new field appears in the
 * dump only once a line for it is added here.
 */
#include "core/StateDump.h"

#include "core/DataController.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"

namespace {

// Ordered, so the dump reads in the order the fields are declared.
using OrderedJson = nlohmann::ordered_json;

constexpr int kIndent = 2;

// The producer returns text rather than a JSON value, so a registering module need not use the
// JSON library or agree with this file on its types.
struct Section {
    std::string name;
    std::function<std::string()> json;
};

// The list is a function-local static, built on the first call. A static initialiser in another
// source file can therefore register a section before this file's own statics have been set up.
std::vector<Section>& Sections() {
    static std::vector<Section> sections;
    return sections;
}

// Works for any type with these ten members. The braces hold pairs that each start with a string,
// which the JSON library reads as an object and not as an array.
template <class Stat> OrderedJson StatToJson(const Stat& s) {
    return {{"id", s.id},         {"curAtk", s.curAtk},     {"curHP", s.curHP}, {"curArmor", s.curArmor},
            {"curTimeAtk", s.curTimeAtk}, {"radius", s.radius}, {"distance", s.distance}, {"iAtk", s.iAtk},
            {"iHP", s.iHP},       {"iArmor", s.iArmor}};
}

template <class T, class Fn> OrderedJson ListToJson(const std::vector<T>& list, Fn toJson) {
    // Starting from an explicit array makes an empty list come out as []; a default-constructed
    // value would stay null when nothing is pushed.
    OrderedJson array = OrderedJson::array();
    for (const T& element : list) array.push_back(toJson(element));
    return array;
}

OrderedJson GameManagerToJson() {
    OrderedJson gm = OrderedJson::object();
    gm["key_sound"] = GameManager::key_sound;
    gm["key_music"] = GameManager::key_music;
    gm["key_stage"] = GameManager::key_stage;
    gm["key_rate"] = GameManager::key_rate;
    gm["totalGem"] = GameManager::totalGem;
    gm["totalCoin"] = GameManager::totalCoin;
    gm["topCoinStage"] = GameManager::topCoinStage;
    gm["topKillStage"] = GameManager::topKillStage;
    gm["totalReplay"] = GameManager::totalReplay;
    gm["coinStage"] = GameManager::coinStage;
    gm["killStage"] = GameManager::killStage;
    gm["stage"] = GameManager::stage;
    gm["maxHeroBattle"] = GameManager::maxHeroBattle;
    gm["tutorial"] = GameManager::tutorial;
    gm["idHeroLeader"] = GameManager::idHeroLeader;
    gm["unlockCoinBig"] = GameManager::unlockCoinBig;
    gm["_saveDay"] = GameManager::_saveDay;
    gm["unlockHero"] = GameManager::unlockHero;
    gm["levelItemSupport"] = GameManager::levelItemSupport;
    gm["idBuffGamePlay"] = GameManager::idBuffGamePlay;
    gm["BonusDailyRewards"] = GameManager::BonusDailyRewards;
    gm["listHeroBattle"] = GameManager::listHeroBattle;

    OrderedJson enemies = OrderedJson::array();
    // Entries that no longer refer to an object are skipped, so the array can be shorter than
    // AllEnemies and a position in it need not match the index in the list.
    for (const auto& enemy : GameManager::AllEnemies)
        if (enemy) enemies.push_back(enemy->name);
    gm["AllEnemies"] = std::move(enemies);
    gm["indexMain"] = GameManager::indexMain;
    gm["indexLoading"] = GameManager::indexLoading;
    gm["tutorialNoSave"] = GameManager::tutorialNoSave;
    gm["isLandscape"] = GameManager::isLandscape;
    gm["isMagnet"] = GameManager::isMagnet;
    gm["isWin"] = GameManager::isWin;
    gm["isMSGamePlay"] = GameManager::isMSGamePlay;
    gm["speed"] = GameManager::speed;

    // The built-in tables, so that tools see the whole design the run played with.
    gm["maxExpLevelHero"] = GameManager::maxExpLevelHero;
    gm["dataSkill"] = GameManager::dataSkill;
    gm["DataSpawn"] = GameManager::DataSpawn;
    gm["DataKillStage"] = GameManager::DataKillStage;
    gm["DataGrowEnemies"] = GameManager::DataGrowEnemies;
    OrderedJson names = OrderedJson::array();
    for (std::string_view n : GameManager::nameEnemies) names.push_back(std::string(n));
    gm["nameEnemies"] = std::move(names);
    OrderedJson maps = OrderedJson::array();
    for (std::string_view n : GameManager::nameMap) maps.push_back(std::string(n));
    gm["nameMap"] = std::move(maps);
    OrderedJson spawn = OrderedJson::array();
    // The row is copied through its iterators into a vector, so it becomes a plain JSON array
    // whatever container holds it.
    for (const auto& row : GameManager::IdEnemiesSpawn) spawn.push_back(std::vector<int>(row.begin(), row.end()));
    gm["IdEnemiesSpawn"] = std::move(spawn);
    return gm;
}

OrderedJson DataControllerToJson() {
    OrderedJson dc = OrderedJson::object();
    dc["ListMissionSystem"] = ListToJson(DataController::ListMissionSystem, [](const MissionMain& m) {
        return OrderedJson{{"idMission", m.idMission}, {"starMission", m.starMission}, {"progress", m.progress},
                           {"receive", m.receive}};
    });
    dc["ListHeroInfo"] = ListToJson(DataController::ListHeroInfo, [](const HeroInfo& h) {
        return OrderedJson{{"id", h.id},           {"level", h.level}, {"lvlSkill", h.lvlSkill},
                           {"quality", h.quality}, {"exp", h.exp},     {"bestKill", h.bestKill}};
    });
    // The template argument is spelled out because the compiler cannot deduce the parameter toJson
    // from the bare name of a function template.
    dc["ListHeroStat"] = ListToJson(DataController::ListHeroStat, StatToJson<HeroStat>);
    dc["ListHeroQualityAttribute"] =
        ListToJson(DataController::ListHeroQualityAttribute, [](const HeroQualityAttribute& q) {
            return OrderedJson{{"id", q.id},
                               {"idquality1", q.idquality1},
                               {"idquality2", q.idquality2},
                               {"idquality3", q.idquality3},
                               {"percentquality1", q.percentquality1},
                               {"percentquality2", q.percentquality2},
                               {"percentquality3", q.percentquality3}};
        });
    dc["ListEnemiesStat"] = ListToJson(DataController::ListEnemiesStat, StatToJson<EnemiesStat>);
    return dc;
}

}  // namespace

std::string DumpStateJson() {
    OrderedJson state = OrderedJson::object();
    state["GameManager"] = GameManagerToJson();
    state["DataController"] = DataControllerToJson();
    for (const Section& section : Sections()) {
        // With exceptions switched off, text that does not parse (empty text included) gives a
        // discarded value instead of throwing. It is replaced by a marker string, so one bad
        // section does not cost the rest of the dump.
        OrderedJson value = OrderedJson::parse(section.json(), nullptr, false);
        // Assigning by name means that a section called "GameManager" or "DataController" would
        // take the place of the built-in one.
        state[section.name] = value.is_discarded() ? OrderedJson("(not JSON)") : std::move(value);
    }
    return state.dump(kIndent) + "\n";
}

bool RegisterStateSection(const std::string& name, std::function<std::string()> json) {
    // A known name has its producer swapped in place, so the section keeps its original position
    // in the dump; a new name goes to the end.
    for (Section& section : Sections())
        if (section.name == name) {
            section.json = std::move(json);
            return true;
        }
    Sections().push_back({name, std::move(json)});
    return true;
}
