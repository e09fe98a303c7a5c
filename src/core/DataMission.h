#pragma once
// One parsed row of the mission table (assets/data/DataMission.csv): one star of one mission.
// `maxprogress` is an absolute value of the mission's counter, not an increment over the last star.

struct DataMission {
    int id = 0;           // mission id
    int star = 0;         // star index 0, 1, 2 … within the mission
    int idbonus = 0;      // reward kind: 0 coins, 1 gems
    int bonus = 0;        // reward amount
    int maxprogress = 0;  // counter value that makes this star claimable

    DataMission() = default;
    DataMission(int id_, int star_, int idbonus_, int bonus_, int maxprogress_)
        : id(id_), star(star_), idbonus(idbonus_), bonus(bonus_), maxprogress(maxprogress_) {}
    bool operator==(const DataMission&) const = default;
};
