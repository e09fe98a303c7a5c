#pragma once
// One parsed row of the quality attribute table (assets/data/QualityAttributeHeroes.csv): which
// attribute each of a hero's three awakening tiers adds, and by how many percent.

struct QualityAttributeHeroes {
    int id = 0;
    int idquality1 = 0;
    int idquality2 = 0;
    int idquality3 = 0;
    int percentquality1 = 0;
    int percentquality2 = 0;
    int percentquality3 = 0;

    QualityAttributeHeroes() = default;
    QualityAttributeHeroes(int id_, int idquality1_, int idquality2_, int idquality3_, int percentquality1_,
                           int percentquality2_, int percentquality3_)
        : id(id_), idquality1(idquality1_), idquality2(idquality2_), idquality3(idquality3_),
          percentquality1(percentquality1_), percentquality2(percentquality2_), percentquality3(percentquality3_) {}
    bool operator==(const QualityAttributeHeroes&) const = default;
};
