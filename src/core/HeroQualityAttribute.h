#pragma once
// The three awakening bonuses of one hero: slot k (1 to 3) applies once the hero's quality is at
// least k. `idqualityK` names the attribute (see SetDataHeroes::AddAttributeQuality), `percentqualityK`
// its size in percent. The same record is a parsed row of assets/data/QualityAttributeHeroes.csv
// (`QualityAttributeHeroes`, with the row's id) and the working record built from it (with the
// row's position as id).

struct HeroQualityAttribute {
    int id = 0;
    int idquality1 = 0;
    int idquality2 = 0;
    int idquality3 = 0;
    int percentquality1 = 0;
    int percentquality2 = 0;
    int percentquality3 = 0;

    static HeroQualityAttribute Create(int id, int idquality1, int idquality2, int idquality3, int percentquality1,
                                       int percentquality2, int percentquality3) {
        return HeroQualityAttribute{id, idquality1, idquality2, idquality3, percentquality1, percentquality2,
                                    percentquality3};
    }
    bool operator==(const HeroQualityAttribute&) const = default;
};

// The name of a parsed table row.
using QualityAttributeHeroes = HeroQualityAttribute;
