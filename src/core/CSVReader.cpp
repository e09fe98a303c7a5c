#include "core/CSVReader.h"

#include "core/CsvRowReader.h"
#include "core/GameManager.h"
#include "platform/storage/Paths.h"
#include "platform/util/Log.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <sstream>

// Sections: line and grid splitting · reading the tables · the four row readers.

namespace {

constexpr int kStatFields = 10;     // id and nine values
constexpr int kQualityFields = 7;   // id and six values
constexpr int kMissionFields = 5;   // id, star, idbonus, bonus, maxprogress
constexpr int kHeroRows = GameManager::kHeroKinds;
constexpr int kEnemyRows = static_cast<int>(GameManager::nameEnemies.size());

bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A quoted field opened at `open`: the position of the quote that closes it, or npos. The content is
// a run of tokens, each a non-quote character or a pair of quotes, at least one of them; the closing
// quote is the one after the longest such run that is followed by a quote. That is a lone quote
// where the run stops, or, when the run reaches the end of the line, the first quote of the last
// pair that has content before it.
size_t ClosingQuote(std::string_view line, size_t open) {
    size_t lastPair = std::string_view::npos;
    int tokens = 0;
    size_t q = open + 1;
    while (q < line.size()) {
        if (line[q] != '"') {
            ++q;
            ++tokens;
            continue;
        }
        if (q + 1 < line.size() && line[q + 1] == '"') {
            if (tokens > 0) lastPair = q;
            q += 2;
            ++tokens;
            continue;
        }
        return tokens > 0 ? q : lastPair;
    }
    return lastPair;
}

// Each pair of quotes becomes one, left to right (so four quotes become two), in one pass.
void ReplaceDoubledQuotes(std::string& text) {
    if (text.find("\"\"") == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    text = std::move(out);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string s = std::move(text).str();
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);  // a byte-order mark some editors write
    return s;
}

// Reads `count` consecutive float columns starting at `first` into `out`.
std::optional<CsvError> ReadFloats(const CsvRowReader& reader, int row, int first, float* out, int count) {
    for (int i = 0; i < count; ++i)
        if (auto error = reader.Float(first + i, row, out[i])) return error;
    return std::nullopt;
}

std::optional<CsvError> ReadInts(const CsvRowReader& reader, int row, int first, int* out, int count) {
    for (int i = 0; i < count; ++i)
        if (auto error = reader.Int(first + i, row, out[i])) return error;
    return std::nullopt;
}

// The id column must count 0, 1, 2 … down the table: the game gives each record its row position
// as id, so a row out of place would silently become another hero or enemy.
std::optional<CsvError> CheckIdInOrder(const CsvRowReader& reader, int row, int id, int expected, const char* what) {
    if (id == expected) return std::nullopt;
    return reader.ErrorAt(0, row,
                          fmt::format("{} id {} found where id {} belongs (list the rows in id order 0, 1, 2 …)",
                                      what, id, expected));
}

std::optional<CsvError> CheckRowCount(const CsvRowReader& reader, const std::vector<int>& rows, int expected,
                                      const char* what) {
    if (static_cast<int>(rows.size()) == expected) return std::nullopt;
    int at = rows.empty() ? -1 : rows.back();
    return reader.ErrorAtRow(at, fmt::format("{} data rows, expected {} (one per {} id 0 … {})", rows.size(),
                                             expected, what, expected - 1));
}

// Base stats that would break combat: no time between attacks, or a unit born dead.
std::optional<CsvError> CheckPositive(const CsvRowReader& reader, int row, int column, float value) {
    if (value > 0.f) return std::nullopt;
    return reader.ErrorAt(column, row, fmt::format("'{}' must be greater than 0", reader.ColumnName(column)));
}

// Hero and enemy stat rows share their columns.
CsvResult<std::vector<StatRecord>> ReadStatRows(const CsvGrid& grid, const std::string& file, int expectedRows,
                                         const char* what) {
    CsvRowReader reader(grid, file, kStatFields);
    std::vector<int> rows = reader.DataRows();
    std::vector<StatRecord> records;
    for (int row : rows) {
        int id = 0;
        std::array<float, kStatFields - 1> v{};
        if (auto error = reader.Int(0, row, id)) return *error;
        if (auto error = ReadFloats(reader, row, 1, v.data(), static_cast<int>(v.size()))) return *error;
        if (auto error = CheckIdInOrder(reader, row, id, static_cast<int>(records.size()), what)) return *error;
        if (auto error = CheckPositive(reader, row, 2, v[1])) return *error;  // curhp
        if (auto error = CheckPositive(reader, row, 4, v[3])) return *error;  // curtimeattack
        records.push_back(StatRecord::Create(id, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
    }
    if (auto error = CheckRowCount(reader, rows, expectedRows, what)) return *error;
    return records;
}

}  // namespace

// ---- line and grid splitting ------------------------------------------------------------------------

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t p = 0;
    while (p < line.size()) {
        char c = line[p];
        if (EndsField(c)) {
            // An empty field. A comma is consumed with it; at a line break the match is empty and the
            // scan simply moves on by one character.
            fields.emplace_back();
            ++p;
            continue;
        }
        if (c == '"') {
            size_t close = ClosingQuote(line, p);
            if (close != std::string_view::npos) {
                fields.emplace_back(line.substr(p + 1, close - p - 1));
                p = close + 1;
                if (p < line.size() && line[p] == ',') ++p;
                continue;
            }
            // No closing quote: the quote is an ordinary character of a plain field.
        }
        size_t end = p;
        while (end < line.size() && !EndsField(line[end])) ++end;
        fields.emplace_back(line.substr(p, end - p));
        p = end;
        if (p < line.size() && line[p] == ',') ++p;
    }
    return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (true) {
        size_t lf = csvText.find('\n', start);
        std::string_view line = csvText.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        lines.push_back(SplitCsvLine(line));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    size_t width = 0;
    for (const auto& fields : lines) width = std::max(width, fields.size());

    CsvGrid grid(static_cast<int>(width) + 1, static_cast<int>(lines.size()) + 1);
    for (size_t y = 0; y < lines.size(); ++y)
        for (size_t x = 0; x < lines[y].size(); ++x) {
            std::string text = std::move(lines[y][x]);
            ReplaceDoubledQuotes(text);
            grid.Set(static_cast<int>(x), static_cast<int>(y), std::move(text));
        }
    return grid;
}

// ---- reading the tables -----------------------------------------------------------------------------

void CSVReader::Awake() { LoadDataGame(); }

CsvResult<CSVReader::TableCounts> CSVReader::LoadDataGame() {
    return LoadDataGame(platform::Paths::AssetsDir() / "data");
}

CsvResult<CSVReader::TableCounts> CSVReader::LoadDataGame(const std::filesystem::path& dataDir) {
    auto fail = [](CsvError error) -> CsvResult<TableCounts> {
        platform::Log::Error("cannot load the game data: {} (the game needs all four tables in assets/data)",
                             error.Describe());
        loadError = error;
        return error;
    };

    struct Source {
        const std::string* file;
        CsvGrid* grid;
    };
    const Source sources[] = {
        {&csvDataStatHero, &gridDataStatHero},
        {&csvDataMission, &gridDataMission},
        {&csvDataQualityAttributeHr, &gridDataQualityAttributeHr},
        {&csvDataStatEnemies, &gridDataStatEnemies},
    };
    for (const Source& source : sources) {
        auto text = ReadWholeFile(dataDir / *source.file);
        if (!text)
            return fail(CsvError{*source.file, 0, 0,
                                 fmt::format("cannot read '{}'", (dataDir / *source.file).string())});
        *source.grid = SplitCsvGrid(*text);
    }

    auto heroes = GetDataStatHero();
    if (!heroes) return fail(heroes.error());
    auto missions = GetDataMission();
    if (!missions) return fail(missions.error());
    auto qualities = GetDataQualityAttributeHero();
    if (!qualities) return fail(qualities.error());
    auto enemies = GetDataStatEnemies();
    if (!enemies) return fail(enemies.error());

    dataStatHr = std::move(heroes.value());
    dataMission = std::move(missions.value());
    dataQualityAttributeHr = std::move(qualities.value());
    dataStatEnemies = std::move(enemies.value());
    loadError.reset();

    TableCounts counts{static_cast<int>(dataStatHr.size()), static_cast<int>(dataMission.size()),
                       static_cast<int>(dataQualityAttributeHr.size()), static_cast<int>(dataStatEnemies.size())};
    platform::Log::Info("game data loaded: {} hero stats, {} mission stars, {} quality rows, {} enemy stats",
                        counts.heroStats, counts.missions, counts.qualityAttributes, counts.enemyStats);
    return counts;
}

// ---- the four row readers ---------------------------------------------------------------------------

CsvResult<std::vector<StatHeroes>> CSVReader::GetDataStatHero() const {
    return ReadStatRows(gridDataStatHero, csvDataStatHero, kHeroRows, "hero");
}

CsvResult<std::vector<StatEnemies>> CSVReader::GetDataStatEnemies() const {
    return ReadStatRows(gridDataStatEnemies, csvDataStatEnemies, kEnemyRows, "enemy");
}

CsvResult<std::vector<QualityAttributeHeroes>> CSVReader::GetDataQualityAttributeHero() const {
    CsvRowReader reader(gridDataQualityAttributeHr, csvDataQualityAttributeHr, kQualityFields);
    std::vector<int> rows = reader.DataRows();
    std::vector<QualityAttributeHeroes> records;
    for (int row : rows) {
        std::array<int, kQualityFields> v{};
        if (auto error = ReadInts(reader, row, 0, v.data(), kQualityFields)) return *error;
        if (auto error = CheckIdInOrder(reader, row, v[0], static_cast<int>(records.size()), "hero")) return *error;
        for (int column = 4; column < kQualityFields; ++column)
            if (v[column] < 0)
                return reader.ErrorAt(column, row,
                                      fmt::format("'{}' must not be negative", reader.ColumnName(column)));
        records.push_back(QualityAttributeHeroes::Create(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
    }
    if (auto error = CheckRowCount(reader, rows, kHeroRows, "hero")) return *error;
    return records;
}

CsvResult<std::vector<DataMission>> CSVReader::GetDataMission() const {
    CsvRowReader reader(gridDataMission, csvDataMission, kMissionFields);
    std::vector<int> rows = reader.DataRows();
    std::vector<DataMission> records;
    for (int row : rows) {
        std::array<int, kMissionFields> v{};
        if (auto error = ReadInts(reader, row, 0, v.data(), kMissionFields)) return *error;
        DataMission m(v[0], v[1], v[2], v[3], v[4]);

        // Missions are grouped by id, ascending from 0 without gaps, stars counting 0, 1, 2 … within
        // each: the start-up gives mission k the record at position k of the stored list.
        const DataMission* previous = records.empty() ? nullptr : &records.back();
        bool nextStar = previous && m.id == previous->id && m.star == previous->star + 1;
        bool nextMission = (previous ? m.id == previous->id + 1 : m.id == 0) && m.star == 0;
        if (!nextStar && !nextMission) {
            std::string expected = previous ? fmt::format("mission {} star {} or mission {} star 0", previous->id,
                                                          previous->star + 1, previous->id + 1)
                                            : std::string("mission 0 star 0");
            return reader.ErrorAt(0, row, fmt::format("mission {} star {} found where {} belongs (group the rows "
                                                      "by mission id from 0 up, stars in order from 0)",
                                                      m.id, m.star, expected));
        }
        if (m.idbonus != 0 && m.idbonus != 1)
            return reader.ErrorAt(2, row, fmt::format("reward kind {} is unknown (0 coins, 1 gems)", m.idbonus));
        if (m.bonus < 0) return reader.ErrorAt(3, row, "a reward must not be negative");
        if (m.maxprogress <= 0) return reader.ErrorAt(4, row, "a target must be greater than 0");
        records.push_back(m);
    }
    if (records.empty()) return reader.ErrorAtRow(-1, "no mission rows (the mission screen needs at least one)");
    return records;
}
