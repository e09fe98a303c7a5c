#pragma once
// Reads the four balance tables shipped under assets/data/ (hero stats, missions, hero quality
// attributes, enemy stats) when the start-up scene creates it, and keeps the parsed rows in
// class-wide arrays for the rest of the process.
//
// A table that cannot be read stops the loading loudly: the result names the file, line and column,
// the error is logged and kept in `loadError`, and the class-wide arrays are left as they were (all
// four tables are taken over together or not at all). Rows must list hero ids 0 … 9 and enemy ids
// 0 … 8 in order, and missions grouped by ascending id with their stars in order from 0, because the
// rest of the game indexes records by those ids.
#include "core/CsvGrid.h"
#include "core/CsvResult.h"
#include "core/DataMission.h"
#include "core/HeroQualityAttribute.h"
#include "core/StatRecord.h"
#include "platform/scene/Component.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVReader : public platform::Component {
public:
    // Configured: file names of the tables within the data folder.
    std::string csvDataStatHero = "StatHeroes.csv";
    std::string csvDataMission = "DataMission.csv";
    std::string csvDataQualityAttributeHr = "QualityAttributeHeroes.csv";
    std::string csvDataStatEnemies = "StatEnemies.csv";

    CsvGrid gridDataStatHero;
    CsvGrid gridDataMission;
    CsvGrid gridDataQualityAttributeHr;
    CsvGrid gridDataStatEnemies;

    static inline std::vector<DataMission> dataMission;
    static inline std::vector<StatHeroes> dataStatHr;
    static inline std::vector<QualityAttributeHeroes> dataQualityAttributeHr;
    static inline std::vector<StatEnemies> dataStatEnemies;
    // The error of the last failed LoadDataGame; cleared by a successful one.
    static inline std::optional<CsvError> loadError;

    struct TableCounts {
        int heroStats = 0;
        int missions = 0;
        int qualityAttributes = 0;
        int enemyStats = 0;
    };

    void Awake() override;

    // From `data` in platform::Paths::AssetsDir().
    CsvResult<TableCounts> LoadDataGame();
    CsvResult<TableCounts> LoadDataGame(const std::filesystem::path& dataDir);

    // The grid of a whole text: one line per line feed (a text ending in a line feed has a last,
    // empty line), each split by SplitCsvLine, doubled quotes turned into single ones.
    static CsvGrid SplitCsvGrid(std::string_view csvText);
    // The fields of one line. At each position the first rule that applies gives one field:
    //   a comma, carriage return or line feed next: an empty field;
    //   a quoted text ("…", where "" stands for one quote): the text between the outer quotes, with
    //     its quote pairs still doubled; the closing quote is the last one that can close it;
    //   otherwise the run of characters up to the next comma, carriage return or line feed.
    // After a field one comma is consumed if present. So "a,,b" has an empty middle field, a line
    // ending in a carriage return has an extra empty last field, and an empty line has no fields.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    CsvResult<std::vector<StatHeroes>> GetDataStatHero() const;
    CsvResult<std::vector<DataMission>> GetDataMission() const;
    CsvResult<std::vector<QualityAttributeHeroes>> GetDataQualityAttributeHero() const;
    CsvResult<std::vector<StatEnemies>> GetDataStatEnemies() const;
};
