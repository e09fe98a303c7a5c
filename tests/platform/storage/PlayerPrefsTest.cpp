/*
 * Checks that PlayerPrefs keeps ints and strings in memory, writes its changes to an SQLite file
 * on Save, and never destroys data it cannot use. PlayerPrefs and Log are static, so the fixture
 * resets them around each test. A typical test opens the store, sets values, saves, and then looks
 * twice: through PlayerPrefs, and through a separate SQLite connection or the raw file. Changes
 * that were not saved are lost on Close, and a store that cannot be saved to still serves reads
 * and writes from memory.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/util/Log.h"
#include "platform/storage/ChildProcess.h"
#include "platform/storage/TempFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <functional>

using platform::Log;
using platform::PlayerPrefs;

namespace {

// Gives each test its own folder and a captured, quiet log. The folder is a member, so it is
// removed after TearDown, when the store has already been closed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ResetOnce();
        Log::StartCapture();
    }
    void TearDown() override {
        // Closed while the log is still captured and quiet, so a warning about unsaved changes
        // does not reach the test output.
        PlayerPrefs::Close();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    std::filesystem::path Store() const { return folder / "prefs.sqlite"; }
    // The rows as another program sees them: "key=int" or "key='text'", NULLs spelled out.
    std::vector<std::string> RowsOnDisk() const {
        // A second, read-only connection sees committed rows only; values that PlayerPrefs still
        // holds in memory do not show up here.
        SQLite::Database db(Store().string(), SQLite::OPEN_READONLY);
        SQLite::Statement rows(db, "SELECT key, int_value, str_value FROM prefs ORDER BY key");
        std::vector<std::string> out;
        while (rows.executeStep()) {
            auto i = rows.getColumn(1), s = rows.getColumn(2);
            // Both value columns are always printed: an int 9 under b gives \"b=9,NULL\", a text
            // gives \"c=NULL,'after'\".
            out.push_back(rows.getColumn(0).getString() + "=" + (i.isNull() ? "NULL" : i.getString()) + "," +
                          (s.isNull() ? "NULL" : "'" + s.getString() + "'"));
        }
        return out;
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so names are sorted to let two listings be compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

// Counts log lines that contain the text; a line with the text twice still counts once.
int CountCaptured(std::string_view text) {
    int n = 0;
    for (const auto& line : Log::Captured()) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
    const std::string json = "{\n    \"Items\": [\n        1,\n        2\n    ]\n}";
    // A key that would end the SQL string and drop the table if it were pasted into a statement;
    // it must come back as ordinary text.
    const std::string hostileKey = "k'); DROP TABLE prefs; --";
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_EQ(PlayerPrefs::StoreProblem(), "");
    PlayerPrefs::SetInt("totalCoin", 1250);
    PlayerPrefs::SetInt("low", INT_MIN);
    PlayerPrefs::SetInt("high", INT_MAX);
    PlayerPrefs::SetString("ListHeroInfo", json);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("viet", "BẮT ĐẦU");
    // The explicit length 3 keeps the zero byte and the b after it; built from the literal alone,
    // the string would stop at \"a\".
    PlayerPrefs::SetString(hostileKey, std::string("a\0b", 3));
    PlayerPrefs::SetInt("gone", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 1250);  // visible before any save
    ASSERT_TRUE(PlayerPrefs::Save());
    // Deleted after a save that wrote it, so the second save must remove a row that is already on
    // disk.
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 5);
    PlayerPrefs::Close();
    // The two saves settled the earlier changes, so just the one to \"unsaved\" is counted.
    EXPECT_TRUE(Log::CapturedContains("1 unsaved changes"));

    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_EQ(PlayerPrefs::FilePath(), Store());
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoin"), 1250);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetString("ListHeroInfo"), json);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("viet"), "BẮT ĐẦU");
    EXPECT_EQ(PlayerPrefs::GetString(hostileKey), std::string("a\0b", 3));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
}

// A key holds one type at a time. After the swaps, a is text and b is an int, and asking for the
// former type gives the default: -1 for a, \"none\" for b.
TEST_F(PlayerPrefsTest, SettingTheOtherTypeReplacesTheValue) {
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    PlayerPrefs::SetInt("a", 4);
    PlayerPrefs::SetString("b", "text");
    PlayerPrefs::SetString("a", "now text");
    PlayerPrefs::SetInt("b", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "now text");
    EXPECT_EQ(PlayerPrefs::GetString("b", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The unused column must go back to NULL; a row with both values filled would be skipped as
    // not understood on the next Open.
    EXPECT_EQ(RowsOnDisk(), (std::vector<std::string>{"a=NULL,'now text'", "b=9,NULL"}));
}

TEST_F(PlayerPrefsTest, TheTableIsPlainForOtherTools) {
    {
        // The inner scope closes this connection before PlayerPrefs opens the same file.
        SQLite::Database db(Store().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
                "INSERT INTO prefs VALUES('key_stage', 3, NULL), ('unlockHero', NULL, 'AQEAAAA='),"
                // rows no game writes: both values, neither, a real, a number past 32 bits
                "('both', 1, 'x'), ('neither', NULL, NULL), ('real', 2.5, NULL), ('huge', 4294967296, NULL);");
    }
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    EXPECT_EQ(PlayerPrefs::GetInt("key_stage"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("unlockHero"), "AQEAAAA=");
    // Rows that do not hold exactly one value of a fitting type count as absent. For example,
    // 4294967296 is 2 to the power of 32, and cutting it to 32 bits would pass it off as 0.
    for (const char* odd : {"both", "neither", "real", "huge"}) EXPECT_FALSE(PlayerPrefs::HasKey(odd)) << odd;
    EXPECT_TRUE(Log::CapturedContains("4 entries"));

    // One known key changes, so the save has something to write; a save that rebuilt the table
    // from memory would lose the four odd rows.
    PlayerPrefs::SetInt("key_stage", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    // What the game did not understand is still there for whoever wrote it.
    EXPECT_EQ(RowsOnDisk(), (std::vector<std::string>{"both=1,'x'", "huge=4294967296,NULL", "key_stage=4,NULL",
                                                       "neither=NULL,NULL", "real=2.5,NULL",
                                                       "unlockHero=NULL,'AQEAAAA='"}));
}

// A save is all or nothing. Gem 2 and coin 500 go into one save; the coin row is refused, so the
// disk keeps gem 1 and has no coin, while memory keeps both new values. Once the trigger is gone,
// Save writes them without their being set again.
TEST_F(PlayerPrefsTest, AFailedSaveWritesNothingAndKeepsItsChangesForTheNextSave) {
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    PlayerPrefs::SetInt("totalGem", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        // Another program refuses one of the rows, so the whole save must fail.
        SQLite::Database db(Store().string(), SQLite::OPEN_READWRITE);
        // Fires for the totalCoin row alone, so the change to totalGem would be accepted if rows
        // were committed one by one.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'totalCoin' "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    PlayerPrefs::SetInt("totalGem", 2);
    PlayerPrefs::SetInt("totalCoin", 500);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Log::CapturedContains("refused by test"));
    EXPECT_EQ(RowsOnDisk(), std::vector<std::string>{"totalGem=1,NULL"});
    EXPECT_EQ(PlayerPrefs::GetInt("totalGem"), 2);  // the game still sees what it set

    // The temporary connection ends with this statement, leaving nothing open beside the store
    // when Save runs.
    SQLite::Database(Store().string(), SQLite::OPEN_READWRITE).exec("DROP TRIGGER refuse");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RowsOnDisk(), (std::vector<std::string>{"totalCoin=500,NULL", "totalGem=2,NULL"}));
}

// DeleteAll counts as a change like the others: a and b vanish from memory at once and from disk
// at the next Save. Since c is set after it, the save must clear first and write c afterwards, or
// c would be lost too.
TEST_F(PlayerPrefsTest, DeleteAllEmptiesTheFileOnSaveAndLaterWritesStay) {
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("c", "after");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(RowsOnDisk(), std::vector<std::string>{"c=NULL,'after'"});
}

// Tells two states without a file apart. With no store open, Save fails and a problem is reported;
// after UseMemory, Save succeeds and there is no problem, although nothing is persistent in
// either.
TEST_F(PlayerPrefsTest, AMemoryStoreSavesNothingAndNoStoreRefusesToSave) {
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_NE(PlayerPrefs::StoreProblem(), "");
    EXPECT_TRUE(Log::CapturedContains("no store open"));

    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_EQ(PlayerPrefs::StoreProblem(), "");
    EXPECT_EQ(PlayerPrefs::FilePath(), std::filesystem::path{});
    // Neither state may create a file, not even an empty one.
    EXPECT_TRUE(FilesInFolder().empty());
}

// A store that cannot be read is renamed, never deleted or overwritten, and the game goes on with
// an empty store at the usual place.
TEST_F(PlayerPrefsTest, AnUnreadableStoreIsKeptAsideAndANewOneStarts) {
    struct Case {
        const char* name;
        // Creates the file at the given path and must close it again, since the test reads the raw
        // bytes and then opens the store.
        std::function<void(const std::filesystem::path&)> make;
        // True if the file must be renamed to a .broken- name with its bytes unchanged, false if
        // it must be used where it is.
        bool movedAside;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const auto& p) {
             std::string junk;
             // Repeatable junk: i = 0 gives 11, i = 1 gives 48, and larger results keep their low
             // eight bits. It does not begin with the SQLite header text.
             for (int i = 0; i < 600; ++i) junk += char(i * 37 + 11);
             TempFolder::Write(p, junk);
         },
         true},
        {"empty file is a new database", [](const auto& p) { TempFolder::Write(p, ""); }, false},
        {"database without the table (gets it, keeps the rest)",
         [](const auto& p) {
             // A sound database that merely lacks prefs is no reason to move it; the table is
             // added beside other.
             SQLite::Database(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE other(x); INSERT INTO other VALUES(42)");
         },
         false},
        {"prefs table of another shape",
         [](const auto& p) {
             SQLite::Database(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES('a', x'00')");
         },
         true},
        {"prefs without a unique key",
         [](const auto& p) {
             // The column names fit, but without a unique key two rows could claim the same key
             // with different values.
             SQLite::Database(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE prefs(key TEXT, int_value INTEGER, str_value TEXT)");
         },
         true},
        {"prefs is a view",
         [](const auto& p) {
             // Reading would work, since the view has the right columns, but SQLite refuses plain
             // writes to a view, so saves could never succeed.
             SQLite::Database(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS int_value, NULL AS str_value");
         },
         true},
        {"a valid header over a wrecked body",
         [](const auto& p) {
             {
                 // The inner scope closes the database, so its pages are in the file before the
                 // bytes are read and altered.
                 SQLite::Database db(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                 db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT);"
                         "INSERT INTO prefs VALUES('a', 1, NULL)");
             }
             std::string bytes = TempFolder::Read(p);
             // The SQLite file header takes the first 100 bytes. Leaving them alone makes the file
             // look like a database until its pages are read.
             for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = char(0xA5);
             TempFolder::Write(p, bytes);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        auto store = own / "prefs.sqlite";
        c.make(store);
        // Taken before Open, as the reference for the renamed file.
        const std::string before = TempFolder::Read(store);
        Log::StartCapture();

        EXPECT_TRUE(PlayerPrefs::Open(store));
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        PlayerPrefs::SetInt("key_stage", 2);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // The second Open shows that the value reached the disk at the usual path and that the new
        // store is itself accepted; moving it aside too would lose the 2 and leave one broken file
        // too many.
        EXPECT_TRUE(PlayerPrefs::Open(store));
        EXPECT_EQ(PlayerPrefs::GetInt("key_stage"), 2);
        PlayerPrefs::Close();

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(own.path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite.broken-")) aside.push_back(entry.path());
        if (c.movedAside) {
            // Must be an ASSERT, as aside[0] is read next.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(TempFolder::Read(aside[0]), before);
            EXPECT_EQ(CountCaptured(aside[0].string()), 1);  // one line naming both files
            EXPECT_TRUE(Log::CapturedContains("'" + store.string() + "'"));
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_FALSE(Log::CapturedContains("[error]"));
        }
    }
}

TEST_F(PlayerPrefsTest, MovingAsideNeverOverwritesAnEarlierBrokenStore) {
    // Earlier broken stores under every name this second (and the next ones) could produce.
    auto now = std::chrono::system_clock::now();
    std::vector<std::filesystem::path> earlier;
    // Covers five seconds, from one before now to three after, so a name is already taken even if
    // the clock ticks on before Open picks its own.
    for (int s = -1; s <= 3; ++s) {
        std::time_t t = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(s));
        std::tm local{};
        // Local time, to match the stamp in the names that the store produces; stamps in UTC could
        // miss them and the test would prove nothing.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(folder / ("prefs.sqlite.broken-" + std::string(stamp)));
        TempFolder::Write(earlier.back(), "earlier " + std::to_string(s));
    }
    TempFolder::Write(Store(), "not a database");
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    PlayerPrefs::Close();
    // Index 0 was written with s = -1 and index 4 with s = 3, so the expected number is i - 1.
    for (size_t i = 0; i < earlier.size(); ++i)
        EXPECT_EQ(TempFolder::Read(earlier[i]), "earlier " + std::to_string(int(i) - 1));
    // Five earlier files plus two make seven; one fewer would mean that a file was replaced.
    EXPECT_EQ(FilesInFolder().size(), earlier.size() + 2);  // + the new store + the one moved aside
}

// Unlike a broken file, a folder at the store's path is not moved aside: Open fails, values live
// in memory and Save keeps failing. The folder must stay there and stay empty.
TEST_F(PlayerPrefsTest, AFolderInTheWayLeavesTheStoreInMemory) {
    std::filesystem::create_directory(Store());
    EXPECT_FALSE(PlayerPrefs::Open(Store()));
    EXPECT_NE(PlayerPrefs::StoreProblem().find("is a folder"), std::string::npos);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::is_empty(Store()));
}

// Progress in a folder the game may not write: it is shown, never saved, and the file is untouched.
TEST_F(PlayerPrefsTest, AReadOnlyFolderKeepsTheStoreInMemoryAndTheFileUntouched) {
    // The store is written and closed while the folder is still writable, so there is saved
    // progress to read later.
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    PlayerPrefs::SetInt("key_stage", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    TempFolder empty;
    // Removes write permission from both folders: one holds a good store, the other none.
    // TempFolder gives the owner full rights again before deleting them.
    for (const auto* dir : {&folder, &empty})
        std::filesystem::permissions(dir->path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                      std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const std::string bytes = TempFolder::Read(Store());
    // The list of names is compared as well as the bytes, to catch a journal or renamed copy left
    // beside the store.
    const auto files = FilesInFolder();

    // Failed checks are gathered as text and returned, so the comparison after the call shows them
    // together; an empty report means that all held.
    std::string report = ChildProcess::Run([&] {
        std::string failures;
        auto check = [&](bool ok, const char* what) {
            if (!ok) failures += std::string(what) + "; ";
        };
        Log::StartCapture();
        check(!PlayerPrefs::Open(Store()), "Open reports the store as unsaveable");
        check(!PlayerPrefs::IsPersistent(), "not persistent");
        check(PlayerPrefs::StoreProblem().find(Store().string()) != std::string::npos, "the problem names the file");
        check(PlayerPrefs::GetInt("key_stage") == 7, "the saved progress is still read");
        // Differs from the 7 on disk, so the byte comparison at the end would notice if this write
        // got through.
        PlayerPrefs::SetInt("key_stage", 8);
        check(PlayerPrefs::GetInt("key_stage") == 8, "writes go on in memory");
        // Two failing saves in a row; the second is reached only when the first returns false.
        // Together they let the next check show that the message is not repeated.
        check(!PlayerPrefs::Save() && !PlayerPrefs::Save(), "Save fails");
        check(CountCaptured("cannot be saved") == 1, "the problem is logged once");
        PlayerPrefs::Close();

        check(!PlayerPrefs::Open(empty / "prefs.sqlite"), "a new store in a read-only folder is unsaveable");
        check(!PlayerPrefs::StoreProblem().empty(), "and says why");
        PlayerPrefs::Close();
        return failures;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(TempFolder::Read(Store()), bytes);
    EXPECT_EQ(FilesInFolder(), files);
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}
