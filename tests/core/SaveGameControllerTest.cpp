/*
 * Drives the static SaveGame and LoadGame against PlayerPrefs, both with a store in memory and
 * with a file in a temporary folder. The usual path is to set a known state, dump it as JSON,
 * save, overwrite the globals, load and compare dumps, so a field that is lost or misplaced shows
 * up as a difference. Later tests corrupt single values or make the store refuse writes, and then
 * check the log, SaveNotice and ProgressIsSaved. GameManager and DataController are global, so a
 * dump has to be taken before the next state is set.
 */
#include "core/SaveGameController.h"

#include "core/IntArrayPrefs.h"
#include "core/SavedStates.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <functional>

using platform::Json;
using platform::Log;
using platform::PlayerPrefs;
using namespace saved_states;

namespace {

// The 24 stored keys, in the order they are written and read.
const char* const kStoredKeys[] = {
    "key_sound",  "key_music",    "key_stage",    "key_rate",      "totalGem",      "totalCoin",
    "totalReplay", "coinStage",   "killStage",    "topCoinStage",  "topKillStage",  "stage",
    "tutorial",   "idHeroLeader", "unlockCoinBig", "maxHeroBattle", "_saveDay",     "unlockHero",
    "levelItemSupport", "idBuffGamePlay", "BonusDailyRewards", "ListMissionSystem", "ListHeroInfo",
    "listHeroBattle",
};

// Starts each test on defaults and an in-memory store; tests that need a file open Store() in its
// place, and TearDown closes whichever is open before the temporary folder object is destroyed.
class SaveGameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ResetOnce();
        Log::StartCapture();
        Reset();
        PlayerPrefs::UseMemory();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Reset();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    std::filesystem::path Store() const { return folder / "prefs.sqlite"; }

    TempFolder folder;
};

// The part of the dump that holds a stored key's field.
Json& FieldOf(Json& dump, const std::string& key) {
    // Relies on a stored key having the same name as its dumped field: totalCoin is found under
    // GameManager, ListHeroInfo under DataController. The result refers into the dump passed in,
    // so the caller can assign through it.
    Json& gm = dump["GameManager"];
    return gm.contains(key) ? gm[key] : dump["DataController"][key];
}

}  // namespace

// Runs once from defaults and once from state A: a load that filled absent keys with defaults
// would pass the first check but fail the second. An absent key is normal, so nothing is logged.
TEST_F(SaveGameControllerTest, LoadingFromAnEmptyStoreChangesNothing) {
    const Json defaults = Dump();
    SaveGameController::LoadGame();
    EXPECT_EQ(Dump(), defaults);
    SetStateA();
    const Json a = Dump();
    SaveGameController::LoadGame();
    EXPECT_EQ(Dump(), a);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveGameControllerTest, SavingWritesEveryKeyInItsFormat) {
    ASSERT_TRUE(SaveGameController::SaveGame());
    for (const char* key : kStoredKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoin", -1), 3000);
    // The default boosts: tag 1 and sixteen zero bytes.
    EXPECT_EQ(PlayerPrefs::GetString("idBuffGamePlay"), "AQAAAAAAAAAAAAAAAAAAAAA=");
    EXPECT_EQ(PlayerPrefs::GetString("listHeroBattle"), "{\n    \"Items\": []\n}");
    EXPECT_EQ(PlayerPrefs::GetString("ListHeroInfo"), "{\n    \"Items\": []\n}");
}

// A stored empty list is not the same as an absent key: it has to clear {4, 5}, where an absent
// key would leave them in place.
TEST_F(SaveGameControllerTest, AnEmptyHeroBattleListRoundTrips) {
    SaveGameController::SaveGame();
    GameManager::listHeroBattle = {4, 5};
    SaveGameController::LoadGame();
    EXPECT_TRUE(GameManager::listHeroBattle.empty());
}

// Everything reaches the disk with one Save and comes back exactly, from a fresh process's view.
TEST_F(SaveGameControllerTest, AStoreWrittenByThisVersionIsReadBackExactly) {
    for (auto setState : {SetStateA, SetStateB}) {
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
        setState();
        const Json saved = Dump();
        ASSERT_TRUE(SaveGameController::SaveGame());
        PlayerPrefs::Close();
        EXPECT_FALSE(Log::CapturedContains("unsaved"));

        Reset();
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
        SaveGameController::LoadGame();
        EXPECT_EQ(Dump(), saved);
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(Log::Captured().empty());
}

// State B holds 20 missions and 10 heroes; a load that appended to the lists instead of replacing
// them would grow them again on the second call.
TEST_F(SaveGameControllerTest, LoadingTwiceGivesTheStateOfLoadingOnce) {
    SetStateB();
    SaveGameController::SaveGame();
    SetStateA();
    SaveGameController::LoadGame();
    const Json once = Dump();
    SaveGameController::LoadGame();
    EXPECT_EQ(Dump(), once);
}

// A store made by hand from the stored format, as the first released version writes it.
TEST_F(SaveGameControllerTest, AHandMadeVersionOneStoreLoadsToItsState) {
    std::filesystem::copy_file(std::filesystem::path(HEROCHAIN_TEST_FIXTURES) / "prefs-v1.sqlite", Store());
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    SaveGameController::LoadGame();
    const Json loaded = Dump();

    // The loaded dump is already taken, so the same globals can now be rebuilt field by field as
    // the expected state.
    Reset();
    GameManager::key_sound = 0;
    GameManager::key_music = 0;
    GameManager::key_stage = 7;
    GameManager::key_rate = 1;
    GameManager::totalGem = 45;
    GameManager::totalCoin = 12875;
    GameManager::totalReplay = 1;
    GameManager::coinStage = 640;
    GameManager::killStage = 210;
    GameManager::topCoinStage = 1900;
    GameManager::topKillStage = 455;
    GameManager::stage = 4;
    GameManager::tutorial = 10;
    GameManager::idHeroLeader = 3;
    GameManager::unlockCoinBig = 1;
    GameManager::maxHeroBattle = 6;
    GameManager::_saveDay = 213;
    GameManager::unlockHero = {1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    GameManager::levelItemSupport = {2, 3, 1, 5, 1, 4, 2};
    GameManager::idBuffGamePlay = {1, 0, 1, 0};
    GameManager::BonusDailyRewards = {2, 2, 2, 1, 0, 0, 0};
    GameManager::listHeroBattle = {0, 5, 8};
    DataController::ListMissionSystem = {MissionMain::Create(0, 2, 37, 0), MissionMain::Create(1, 0, 4, 0),
                                         MissionMain::Create(2, 1, 1500, 0)};
    DataController::ListHeroInfo = {HeroInfo::Create(0, 12, 3, 1, 640, 88), HeroInfo::Create(1, 4, 1, 0, 15, 21),
                                    HeroInfo::Create(2, 1, 1, 0, 0, 0), HeroInfo::Create(3, 20, 5, 3, 4100, 455)};
    EXPECT_EQ(loaded, Dump());
    EXPECT_TRUE(Log::Captured().empty());
}

// One bad value costs that value only: its field keeps what it held, the log names the key, and
// every other key is still read.
TEST_F(SaveGameControllerTest, ABadStoredValueKeepsItsFieldAndNamesTheKey) {
    // The valid part of a hero entry. Each ListHeroInfo case adds to it with one fault: exp
    // absent, level 1.5, level as a string, or exp 4294967296, which is 2 to the power 32 and
    // would wrap to 0 in 32 bits.
    const std::string hero = R"("id":0,"lvlSkill":1,"quality":0,"bestKill":0)";
    // The store member writes the bad value over a good save, and logged is a piece of the message
    // that the load must then produce.
    struct Case {
        const char* key;
        std::function<void()> store;
        const char* logged;
    };
    // These helpers only build closures; nothing is stored until c.store() runs. They capture by
    // copy, because key and value are parameters that are gone by then.
    auto text = [](const char* key, std::string value) { return [=] { PlayerPrefs::SetString(key, value); }; };
    auto number = [](const char* key, int value) { return [=] { PlayerPrefs::SetInt(key, value); }; };
    auto array = [](const char* key, std::vector<int> values) { return [=] { IntArrayPrefs::Store(key, values); }; };
    const Case cases[] = {
        {"totalCoin", text("totalCoin", "12875"), "totalCoin"},
        {"unlockHero", number("unlockHero", 1), "Corrupt preference file for unlockHero"},
        {"unlockHero", text("unlockHero", "AQI="), "Corrupt preference file for unlockHero"},
        {"unlockHero", text("unlockHero", "not base64"), "Corrupt preference file for unlockHero"},
        {"levelItemSupport", text("levelItemSupport", "AgAAAAA="), "levelItemSupport is not a Int32 array"},
        {"idBuffGamePlay", text("idBuffGamePlay", ""), "Corrupt preference file for idBuffGamePlay"},
        {"idBuffGamePlay", text("idBuffGamePlay", "AQ=="), "idBuffGamePlay has 0 entries where 4 are needed"},
        {"BonusDailyRewards", array("BonusDailyRewards", {2, 2, 1}), "BonusDailyRewards has 3 entries where 7"},
        {"ListMissionSystem", text("ListMissionSystem", "not json"), "ListMissionSystem"},
        {"ListMissionSystem", text("ListMissionSystem", R"({"Items":[1,2]})"), "ListMissionSystem"},
        {"ListMissionSystem", number("ListMissionSystem", 0), "ListMissionSystem"},
        {"ListHeroInfo", text("ListHeroInfo", "{\"Items\":[{" + hero + ",\"level\":1}]}"), "ListHeroInfo"},
        {"ListHeroInfo", text("ListHeroInfo", "{\"Items\":[{" + hero + ",\"level\":1.5,\"exp\":0}]}"), "ListHeroInfo"},
        {"ListHeroInfo", text("ListHeroInfo", "{\"Items\":[{" + hero + ",\"level\":\"3\",\"exp\":0}]}"), "ListHeroInfo"},
        {"ListHeroInfo", text("ListHeroInfo", "{\"Items\":[{" + hero + ",\"level\":1,\"exp\":4294967296}]}"),
         "ListHeroInfo"},
        {"listHeroBattle", text("listHeroBattle", R"({"Items": 3})"), "listHeroBattle"},
        {"listHeroBattle", text("listHeroBattle", "{}"), "listHeroBattle"},
        {"listHeroBattle", text("listHeroBattle", "[1, 2]"), "listHeroBattle"},
        {"listHeroBattle", text("listHeroBattle", R"({"Items": [1, null]})"), "listHeroBattle"},
        {"listHeroBattle", number("listHeroBattle", 5), "listHeroBattle"},
    };
    SetStateA();
    const Json current = Dump();
    SetStateB();
    const Json stored = Dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.logged);
        PlayerPrefs::UseMemory();
        SetStateB();
        SaveGameController::SaveGame();
        // The bad value goes in after SaveGame, which would overwrite it, and state A is set last
        // so that the load has different values to replace.
        c.store();
        SetStateA();
        Log::StartCapture();
        SaveGameController::LoadGame();

        Json expected = stored, before = current;
        // The expected result is state B with one field from state A. For totalCoin that is 4500
        // rather than 987654, while totalGem still becomes 2147483647. The two states must differ
        // in each key tested, or a wrongly loaded field would go unnoticed.
        FieldOf(expected, c.key) = FieldOf(before, c.key);
        EXPECT_EQ(Dump(), expected);
        EXPECT_TRUE(Log::CapturedContains(c.logged));
    }
}

// A longer array is cut, not refused: nine entries give the first seven, and the final 4 and 5 are
// dropped with a log line. A shorter one is refused, as the BonusDailyRewards case above shows.
TEST_F(SaveGameControllerTest, ALongerStoredArrayGivesItsLeadingEntries) {
    IntArrayPrefs::Store("levelItemSupport", std::vector<int>{5, 4, 3, 2, 1, 2, 3, 4, 5});
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::levelItemSupport, (std::array<int, 7>{5, 4, 3, 2, 1, 2, 3}));
    EXPECT_TRUE(Log::CapturedContains("stored levelItemSupport has 9 entries; the game uses the first 7"));
}

// A store that cannot be written: the game plays on from memory and the title screen can say why.
TEST_F(SaveGameControllerTest, AStoreThatCannotBeWrittenKeepsTheGameInMemoryAndSaysWhy) {
    std::filesystem::create_directory(Store());
    EXPECT_FALSE(PlayerPrefs::Open(Store()));
    SetStateA();
    EXPECT_FALSE(SaveGameController::SaveGame());
    EXPECT_EQ(SaveGameController::SaveNotice().term, "UIText/Store_Unusable");
    EXPECT_EQ(SaveGameController::SaveNotice().detail, folder.path().string());
    EXPECT_FALSE(SaveGameController::ProgressIsSaved());
    EXPECT_TRUE(Log::CapturedContains("is a folder"));  // the reason itself is for the log
    const Json a = Dump();
    SaveGameController::LoadGame();  // reads back what the failed save left in memory
    EXPECT_EQ(Dump(), a);
    EXPECT_TRUE(std::filesystem::is_empty(Store()));

    // A memory store chosen with UseMemory counts as saved, unlike the memory fallback after a
    // failed Open, so the notice clears with the next save.
    PlayerPrefs::UseMemory();
    EXPECT_TRUE(SaveGameController::SaveGame());
    EXPECT_EQ(SaveGameController::SaveNotice().term, "");
    EXPECT_TRUE(SaveGameController::ProgressIsSaved());
}

TEST_F(SaveGameControllerTest, ASaveRefusedByTheDiskIsReportedUntilOneSucceeds) {
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    ASSERT_TRUE(SaveGameController::SaveGame());
    // The trigger aborts just one of the 24 keys, so another row that changed would reveal a
    // partial save. The temporary connection closes at the end of the statement and does not hold
    // the file while the game saves.
    SQLite::Database(Store().string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'listHeroBattle' "
              "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    GameManager::totalCoin = 77;
    EXPECT_FALSE(SaveGameController::SaveGame());
    EXPECT_EQ(SaveGameController::SaveNotice().term, "UIText/Store_WriteFailed");
    EXPECT_FALSE(SaveGameController::ProgressIsSaved());
    EXPECT_TRUE(Log::CapturedContains("refused by test"));
    {
        // None of the save reached the file: it is one transaction.
        SQLite::Database db(Store().string(), SQLite::OPEN_READONLY);
        // 3000 is from the first save; 77 here would mean that the failed one was partly
        // committed. The block closes this connection before the trigger is dropped.
        EXPECT_EQ(db.execAndGet("SELECT int_value FROM prefs WHERE key = 'totalCoin'").getInt(), 3000);
    }
    SQLite::Database(Store().string(), SQLite::OPEN_READWRITE).exec("DROP TRIGGER refuse");
    EXPECT_TRUE(SaveGameController::SaveGame());
    EXPECT_EQ(SaveGameController::SaveNotice().term, "");
    EXPECT_TRUE(SaveGameController::ProgressIsSaved());
}
