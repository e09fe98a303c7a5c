/*
 * Checks the CSV reader from the bottom up: a line into fields, a text into a grid, cells into
 * numbers, and then whole tables loaded from a folder. The splitter is held against hand-written
 * cases and against a regular expression run over short lines. Loads put their rows into static
 * tables shared by the whole process, so the test of malformed tables starts with a good load and
 * checks that failed ones leave it alone. Those tables are written into temporary copies of the
 * data folder with one file replaced or removed.
 */
#include "core/CSVReader.h"
#include "core/CsvRowReader.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

using platform::Log;
using Fields = std::vector<std::string>;

namespace {

struct SplitCase {
    const char* name;
    std::string line;
    Fields fields;
};

}  // namespace

TEST(CSVReader, SplitCsvLineFollowsTheFieldRules) {
    // The hardest case is "abc"",x: the quoted form closes at the first of the two quotes, because
    // taking both as a doubled quote would leave nothing to close the field. That gives abc; the
    // second quote, having no partner, starts a plain field that ends at the comma, and x follows.
    const SplitCase cases[] = {
        {"plain fields", "1,abc,2.5", {"1", "abc", "2.5"}},
        {"a quoted field keeps its comma", "a,\"b,c\",d", {"a", "b,c", "d"}},
        {"doubled quotes stay doubled in the split", "x,\"say \"\"hi\"\" now\",y", {"x", "say \"\"hi\"\" now", "y"}},
        {"two commas give an empty field between", "a,,b", {"a", "", "b"}},
        {"a carriage return adds an empty last field", "a,b\r", {"a", "b", ""}},
        {"an empty line has no fields", "", {}},
        {"a trailing comma adds no field", "a,", {"a"}},
        {"a leading comma gives an empty first field", ",a", {"", "a"}},
        {"quotes inside a plain field are ordinary", "ab\"c\",d", {"ab\"c\"", "d"}},
        {"text right after a closing quote is a new field", "\"ab\"cd", {"ab", "cd"}},
        {"an unclosed quote starts a plain field", "\"abc,d", {"\"abc", "d"}},
        {"an empty quoted pair is a plain field of two quotes", "\"\",a", {"\"\"", "a"}},
        {"the closing quote is the last one that can close", "\"abc\"\",x", {"abc", "\"", "x"}},
        {"a quoted field may hold a line break", "\"a\nb\",c", {"a\nb", "c"}},
        {"a lone line feed is one empty field", "\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.name;
}

// The field rules are those of the regular expression
//   (((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?)
// taken match after match from the left. The scanner must agree with it on every short line made of
// the characters that matter.
TEST(CSVReader, SplitCsvLineAgreesWithTheRegularExpressionOnEveryShortLine) {
    // The order of the alternatives matters: a field that opens with a quote is tried as quoted
    // first and becomes plain only if no closing quote can be found. The empty alternative only
    // looks ahead, so it needs a comma or line break after it, which is why "a," has one field but
    // ",a" has two.
    const std::regex pattern(R"re(((?:(?=[,\r\n]+))|"((?:[^"]|"")+)"|([^,\r\n]+)),?)re");
    auto byRegex = [&](const std::string& line) {
        Fields fields;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // Group 2 is the text between the quotes and group 3 a plain field. Neither takes part
            // when the empty alternative matched, and the field is then an empty string.
            fields.push_back(m[2].matched ? m[2].str() : (m[3].matched ? m[3].str() : std::string()));
        }
        return fields;
    };
    const char alphabet[] = {'a', ',', '"', '\r', '\n'};
    std::string line;
    int checked = 0;
    // Every line of up to 7 characters: 97 655 lines.
    std::function<void(int)> visit = [&](int depth) {
        // A failed ASSERT leaves only the current call of the lambda, so line still holds the
        // failing text and the callers have to stop by themselves.
        ASSERT_EQ(CSVReader::SplitCsvLine(line), byRegex(line)) << "line: " << testing::PrintToString(line);
        ++checked;
        if (depth == 7) return;
        for (char c : alphabet) {
            line.push_back(c);
            visit(depth + 1);
            // Without this check every outer call would carry on with its remaining characters
            // after a failure, and one disagreement would be followed by many more.
            if (HasFatalFailure()) return;
            line.pop_back();
        }
    };
    visit(0);
    // The empty line is counted on top of the 97,655 longer ones, so a full walk ends at 97,656; a
    // much smaller number would mean that the recursion was cut short.
    EXPECT_GT(checked, 90000);
}

TEST(CSVReader, AGridHasOneMoreColumnAndRowThanItsText) {
    CsvGrid grid = CSVReader::SplitCsvGrid("id,value\n0,\"say \"\"hi\"\"\"\n1,2,extra\n");
    // Four lines (the last one empty), the longest with three fields.
    EXPECT_EQ(grid.rowCount(), 5);
    // The widest line is "1,2,extra" with three fields, and 3 + 1 = 4.
    EXPECT_EQ(grid.columnCount(), 4);
    ASSERT_NE(grid.cell(1, 1), nullptr);
    // A cell is addressed by column and then row. The doubled quotes that SplitCsvLine leaves in a
    // field have become single ones by the time the grid holds it.
    EXPECT_EQ(*grid.cell(1, 1), "say \"hi\"");
    EXPECT_EQ(grid.cell(2, 1), nullptr) << "a field no line reached is absent";
    ASSERT_NE(grid.cell(2, 2), nullptr);
    EXPECT_EQ(*grid.cell(2, 2), "extra");
    EXPECT_EQ(grid.cell(0, 3), nullptr) << "the empty last line has no fields";
}

TEST(CsvRowReader, NumbersReadTheSameWhateverTheDeviceLanguage) {
    // A device whose language writes one and a half as "1,5" must still read the tables' "1.5".
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may be missing on this machine; the reader must not care

    struct FloatCase {
        const char* text;
        std::optional<float> value;
    };
    // Spaces around a number and one leading sign are accepted, but the rest of the cell must be a
    // finite number that fits a float: "1e60" is beyond its range and gives no value rather than
    // infinity.
    const FloatCase floats[] = {
        {"1.5", 1.5f}, {" 2.25 ", 2.25f}, {"+3", 3.f}, {"-0.5", -0.5f}, {"1e2", 100.f}, {".5", 0.5f},
        {"1,5", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt},
        {"1.5x", std::nullopt}, {"+-1", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e60", std::nullopt},
    };
    for (const auto& c : floats) EXPECT_EQ(CsvRowReader::ParseFloat(c.text), c.value) << "'" << c.text << "'";

    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    // A number outside the range of int gives no value instead of wrapping round, and "3.0" is
    // refused even though its fraction is zero.
    const IntCase ints[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"3.0", std::nullopt}, {"", std::nullopt},
        {"99999999999", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const auto& c : ints) EXPECT_EQ(CsvRowReader::ParseInt(c.text), c.value) << "'" << c.text << "'";

    // The locale belongs to the whole process. The checks above are all EXPECTs, which do not
    // leave the test early, so this line is reached even when one of them fails.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CSVReader, RowsWithAnEmptyFirstCellAreSkipped) {
    CSVReader reader;
    // After the header come four lines, of which the blank one has no first cell and ",junk" has
    // an empty one. Two missions remain, and the second is built from the last line.
    reader.gridDataMission = CSVReader::SplitCsvGrid("id,star,idbonus,bonus,maxprogress\n"
                                                     "0,0,0,100,5\n"
                                                     "\n"
                                                     ",junk\n"
                                                     "0,1,1,2,10\n");
    auto missions = reader.GetDataMission();
    ASSERT_TRUE(missions.ok()) << missions.error().Describe();
    ASSERT_EQ(missions.value().size(), 2u);
    EXPECT_EQ(missions.value()[1], DataMission(0, 1, 1, 2, 10));
}

// ---- the shipped tables -------------------------------------------------------------------------

TEST(CSVReader, TheShippedTablesParseWithTheirRowCounts) {
    Log::SetQuiet(true);
    CSVReader reader;
    auto counts = reader.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data");
    Log::SetQuiet(false);
    ASSERT_TRUE(counts.ok()) << counts.error().Describe();
    EXPECT_EQ(counts.value().heroStats, 10);
    EXPECT_EQ(counts.value().qualityAttributes, 10);
    EXPECT_EQ(counts.value().enemyStats, 9);
    // A load answers in two ways: the counts are its result, while the rows go into static tables
    // that outlive the reader.
    EXPECT_EQ(CSVReader::dataStatHr.size(), 10u);
    EXPECT_EQ(CSVReader::dataStatEnemies.size(), 9u);
    EXPECT_FALSE(CSVReader::loadError.has_value());
}

TEST(CSVReader, EveryMissionHasThreeToFiveStarsWithGrowingTargetsAndRewards) {
    Log::SetQuiet(true);
    CSVReader reader;
    auto counts = reader.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data");
    Log::SetQuiet(false);
    ASSERT_TRUE(counts.ok()) << counts.error().Describe();

    std::vector<std::vector<DataMission>> byId(20);
    for (const auto& m : CSVReader::dataMission) {
        // These two checks have to stop the test, because the id is used as an index into the
        // twenty lists right after them.
        ASSERT_GE(m.id, 0);
        ASSERT_LT(m.id, 20) << "mission ids are 0 … 19";
        // The order of the file is kept, so neighbours in a list are successive stars of one
        // mission.
        byId[m.id].push_back(m);
    }
    for (int id = 0; id < 20; ++id) {
        const auto& stars = byId[id];
        EXPECT_GE(stars.size(), 3u) << "mission " << id;
        EXPECT_LE(stars.size(), 5u) << "mission " << id;
        for (size_t s = 1; s < stars.size(); ++s) {
            const auto& before = stars[s - 1];
            const auto& now = stars[s];
            EXPECT_GT(now.maxprogress, before.maxprogress) << "mission " << id << " star " << s;
            // Coins come before gems; within one kind the reward grows.
            EXPECT_GE(now.idbonus, before.idbonus) << "mission " << id << " star " << s;
            // When the kind changes the amount may fall: 200 of kind 0 followed by 2 of kind 1
            // passes, but 200 followed by 200 of the same kind does not.
            if (now.idbonus == before.idbonus) {
                EXPECT_GT(now.bonus, before.bonus) << "mission " << id << " star " << s;
            }
        }
    }
}

// ---- malformed tables ----------------------------------------------------------------------------

namespace {

// A data folder holding the shipped tables, one of them replaced.
class BrokenDataDir {
public:
    // Copies the whole data folder and then writes text over the given file, or deletes that file
    // when text is empty, so a load meets a single difference from the shipped tables.
    BrokenDataDir(const std::string& file, const std::string& text) {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for the folders made within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("herochain-csv-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data"))
            std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        // The temporary stream is closed at the end of its statement, so the table is complete on
        // disk when the constructor returns. Binary mode keeps the line breaks exactly as given.
        if (text.empty())
            std::filesystem::remove(dir_ / file);
        else
            std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    ~BrokenDataDir() {
        // With an error code remove_all reports a failed deletion through ec instead of throwing,
        // which must not happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

const char* const kHeroHeader = "id,curattack,curhp,curarmor,curtimeattack,radius,distance,iattack,ihp,iarmor\n";

std::string HeroTableWith(int badRow, const std::string& badLine) {
    std::string text = kHeroHeader;
    for (int id = 0; id < 10; ++id)
        text += id == badRow ? badLine + "\n" : std::to_string(id) + ",10,100,1,1,2,0,1,10,0.2\n";
    return text;
}

struct BrokenCase {
    const char* name;
    std::string file;
    std::string text;  // empty: the file is missing
    // Lines count from 1 with the header included; 0 stands for an error with no line, such as a
    // file that cannot be read.
    int line;
    // Counts fields, not characters: "ten" in "2,10,ten" is column 3. It is 0 when the error
    // concerns no single field, such as a wrong number of rows.
    int column;
    // Only a part of the expected message, looked for anywhere in it.
    const char* says;
};

}  // namespace

TEST(CSVReader, AMalformedTableStopsTheLoadNamingFileLineAndColumn) {
    const BrokenCase cases[] = {
        {"a word where a number belongs", "StatHeroes.csv", HeroTableWith(2, "2,10,ten,1,1,2,0,1,10,0.2"), 4, 3,
         "'ten' is not a number (column 'curhp'"},
        {"a decimal comma", "StatHeroes.csv", HeroTableWith(0, "0,10,\"1,5\",1,1,2,0,1,10,0.2"), 2, 3,
         "'1,5' is not a number"},
        {"a missing column", "StatHeroes.csv", HeroTableWith(9, "9,10,100,1,1,2,0,1,10"), 11, 10,
         "no value for 'iarmor'"},
        {"hero rows out of order", "StatHeroes.csv", HeroTableWith(4, "5,10,100,1,1,2,0,1,10,0.2"), 6, 1,
         "hero id 5 found where id 4 belongs"},
        {"no time between attacks", "StatHeroes.csv", HeroTableWith(1, "1,10,100,1,0,2,0,1,10,0.2"), 3, 5,
         "'curtimeattack' must be greater than 0"},
        {"a hero missing", "StatHeroes.csv", std::string(kHeroHeader) + "0,10,100,1,1,2,0,1,10,0.2\n", 2, 0,
         "1 data rows, expected 10"},
        {"a mission star skipped", "DataMission.csv",
         "id,star,idbonus,bonus,maxprogress\n0,0,0,100,5\n0,2,0,200,10\n", 3, 1,
         "mission 0 star 2 found where mission 0 star 1 or mission 1 star 0 belongs"},
        {"an unknown reward kind", "DataMission.csv", "id,star,idbonus,bonus,maxprogress\n0,0,3,100,5\n", 2, 3,
         "reward kind 3 is unknown"},
        {"a whole number with a fraction", "QualityAttributeHeroes.csv",
         "id,idquality1,idquality2,idquality3,percentquality1,percentquality2,percentquality3\n0,1,0,1,20.5,15,30\n",
         2, 5, "'20.5' is not a whole number"},
        {"the last table malformed", "StatEnemies.csv",
         "id,curattack,curhp,curarmor,curtimeattack,radius,distance,iattack,ihp,iarmor\n0,0,36,1,1,0.8,0,0,1.0,x\n", 2,
         10, "'x' is not a number"},
        {"a missing file", "DataMission.csv", "", 0, 0, "cannot read"},
    };

    // What a good load left behind must survive every failed one.
    Log::SetQuiet(true);
    CSVReader good;
    ASSERT_TRUE(good.LoadDataGame(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data").ok());
    // These are copies, not references; a reference would compare the static table with itself and
    // could never show a change.
    const auto heroesBefore = CSVReader::dataStatHr;
    const auto enemiesBefore = CSVReader::dataStatEnemies;

    for (const auto& c : cases) {
        BrokenDataDir dir(c.file, c.text);
        CSVReader reader;
        Log::StartCapture();
        auto result = reader.LoadDataGame(dir.path());
        // Capturing ends before the first ASSERT, so a failing case cannot leave it running.
        Log::StopCapture();
        ASSERT_FALSE(result.ok()) << c.name;
        const CsvError& error = result.error();
        EXPECT_EQ(error.file, c.file) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.Describe();
        EXPECT_EQ(error.column, c.column) << c.name << ": " << error.Describe();
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.name << ": " << error.Describe();
        // Stops the test if there is no stored error, since the next check reads through it.
        ASSERT_TRUE(CSVReader::loadError.has_value()) << c.name;
        EXPECT_EQ(CSVReader::loadError->Describe(), error.Describe()) << c.name;
        EXPECT_EQ(CSVReader::dataStatHr, heroesBefore) << c.name << ": the tables are taken over all or none";
        EXPECT_EQ(CSVReader::dataStatEnemies, enemiesBefore) << c.name;
    }
    Log::SetQuiet(false);
}

TEST(CSVReader, AFailedLoadSaysInTheLogWhereTheTableIsWrong) {
    BrokenDataDir dir("StatHeroes.csv", HeroTableWith(2, "2,10,ten,1,1,2,0,1,10,0.2"));
    CSVReader reader;
    Log::SetQuiet(true);
    Log::StartCapture();
    reader.LoadDataGame(dir.path());
    // The answer is kept in a variable so that the log is back to normal before anything is
    // checked. The line holds file, line and column before the message.
    bool logged = Log::CapturedContains("StatHeroes.csv:4:3: 'ten' is not a number");
    Log::StopCapture();
    Log::SetQuiet(false);
    EXPECT_TRUE(logged);
}

TEST(CSVReader, AWideLineOverManyShortOnesCostsOnlyWhatTheTextHolds) {
    // One line of 16,000 commas over 16,000 empty lines once asked for a dense 16,001 × 16,002 grid.
    std::string text(16000, ',');
    text += std::string(16000, '\n');
    CsvGrid grid = CSVReader::SplitCsvGrid(text);
    // Each comma ends an empty field, so the first line has 16,000 fields and the grid one column
    // more. The 16,000 line feeds split the text into 16,001 lines, and the grid again has one row
    // more.
    EXPECT_EQ(grid.columnCount(), 16001);
    EXPECT_EQ(grid.rowCount(), 16002);
    // An empty field that the text does contain is a present cell; the null below is for a field
    // its line never reached.
    EXPECT_NE(grid.cell(15999, 0), nullptr);
    EXPECT_EQ(grid.cell(5, 100), nullptr);
}
