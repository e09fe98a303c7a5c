// The start-up scene driven headless as the player meets it: stored progress, the title screen, the
// start button and the first scene it leads to.
#include "GameStart.h"

#include "core/CSVReader.h"
#include "core/SaveStatusMarker.h"
#include "platform/app/Application.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Text.h"
#include "services/App.h"
#include "services/AudioController.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <functional>

using namespace game_start;
using platform::GameObject;
using platform::Log;
using platform::PlayerPrefs;

namespace {

class StartUp : public GameStartTest {
protected:
    // A new process, as far as the game can tell: fresh memory, the same store.
    void Relaunch() {
        harness.reset();
        GameManager::ResetToDefaults();
        DataController::Clear();
        harness = std::make_unique<platform::Harness>();
    }
    static bool NotSavedMarkShown() {
        if (!SaveStatusMarker::HasInstance()) return false;
        const auto& mark = SaveStatusMarker::Instance()->mark;
        return mark && mark->activeInHierarchy();
    }
    static const platform::Text* MessageOf(const char* panel) {
        GameObject* object = GameObject::Find(panel);
        return object ? object->GetComponentInChildren<platform::Text>() : nullptr;
    }
};

std::vector<HeroInfo> StoredHeroes(int count) {
    std::vector<HeroInfo> heroes;
    for (int id = 0; id < count; ++id) heroes.push_back(HeroInfo::Create(id, 7 + id, 2, 1, 30 * id, 40 + id));
    return heroes;
}

std::vector<MissionMain> StoredMissions(int count) {
    std::vector<MissionMain> missions;
    for (int id = 0; id < count; ++id) missions.push_back(MissionMain::Create(id, id % 3, 10 * id, 0));
    return missions;
}

}  // namespace

TEST_F(StartUp, TheStartButtonCompletesTheStoredListsAndOpensTheFirstScene) {
    struct Case {
        const char* what;
        std::function<void()> stored;
        const char* opens;
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"first play", [] {}, "Tutorial",
         [] { EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2})); }},
        {"tutorial finished",
         [] {
             GameManager::tutorial = GameManager::kTutorialMenuHeroes;
             GameManager::listHeroBattle = {5, 3};
         },
         "Main", [] { EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{5, 3})); }},
        {"left during the tutorial, the two heroes already saved",
         [] { GameManager::listHeroBattle = {1, 2}; }, "Tutorial",
         [] { EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2})); }},
        {"eight stored heroes, ten in the table",
         [] {
             GameManager::tutorial = GameManager::kTutorialDone;
             DataController::ListHeroInfo = StoredHeroes(8);
         },
         "Main",
         [] {
             std::vector<HeroInfo> expected = StoredHeroes(8);
             expected.push_back(HeroInfo::Create(8, 1, 1, 0, 0, 0));
             expected.push_back(HeroInfo::Create(9, 1, 1, 0, 0, 0));
             EXPECT_EQ(DataController::ListHeroInfo, expected);
         }},
        {"fresh install: one mission record per mission id", [] {}, "Tutorial",
         [] {
             ASSERT_EQ(CSVReader::dataMission.back().id, 19);  // the shipped table
             ASSERT_EQ(DataController::ListMissionSystem.size(), 20u);
             for (int id = 0; id < 20; ++id)
                 EXPECT_EQ(DataController::ListMissionSystem[id], MissionMain::Create(id, 0, 0, 0)) << "mission " << id;
         }},
        {"every mission stored",
         [] {
             GameManager::tutorial = GameManager::kTutorialDone;
             DataController::ListMissionSystem = StoredMissions(20);
         },
         "Main", [] { EXPECT_EQ(DataController::ListMissionSystem, StoredMissions(20)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.reset();  // the last run saves as it quits
        FreshInstall();
        StoreProgress(c.stored);
        harness = std::make_unique<platform::Harness>();
        OpenTitle();
        EXPECT_EQ(GameObject::Find("SaveProblem"), nullptr);
        ASSERT_TRUE(Click("OnclickStart"));
        ASSERT_TRUE(StepUntilScene(c.opens));
        c.expect();
    }
}

// Quick fingers (or a script) can press twice before the scene goes; the first play must still
// bring exactly two heroes.
TEST_F(StartUp, OnlyTheFirstPressOfTheStartButtonCounts) {
    OpenTitle();
    ASSERT_TRUE(Click("OnclickStart"));
    Click("OnclickStart");
    harness->Step();
    Click("OnclickStart");
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2}));
}

TEST_F(StartUp, TheLanguageFollowsTheDeviceAtEveryStart) {
    struct Case {
        const char* device;
        const char* language;
    };
    const Case cases[] = {{"Vietnamese", "Vietnamese"}, {"French", "English"}, {"English", "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        platform::Device::Override({.systemLanguage = c.device});
        Relaunch();
        OpenTitle();
        EXPECT_EQ(platform::Localization::CurrentLanguage(), c.language);
    }
}

TEST_F(StartUp, TheStartUpBuildsTheRecordsStartsTheServicesAndKeepsItsPersistentObjects) {
    OpenTitle();
    EXPECT_EQ(DataController::ListHeroStat.size(), CSVReader::dataStatHr.size());
    EXPECT_EQ(DataController::ListEnemiesStat.size(), CSVReader::dataStatEnemies.size());
    EXPECT_EQ(DataController::ListHeroQualityAttribute.size(), CSVReader::dataQualityAttributeHr.size());
    for (size_t p = 0; p < DataController::ListHeroStat.size(); ++p) EXPECT_EQ(DataController::ListHeroStat[p].id, int(p));
    EXPECT_TRUE(App::Initialized());

    platform::Ref<SaveGameController> save = SaveGameController::Instance();
    platform::Ref<AudioController> audio = AudioController::Instance();
    platform::Ref<App> app = App::Instance();
    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    EXPECT_TRUE(save && audio && app);
    EXPECT_EQ(GameObject::Find("CSVReader"), nullptr);
    EXPECT_EQ(GameObject::Find("OnclickStart"), nullptr);
}

// A table that does not parse stops the start-up: the title says where, there is nothing to start,
// the log has it and a headless run ends non-zero. The stored progress is loaded and left as it was.
TEST_F(StartUp, ADataTableThatDoesNotParseShowsWhereAndStopsTheStartUp) {
    StoreProgress([] { GameManager::totalCoin = 4321; });
    TempFolder assets;
    std::filesystem::create_directories(assets / "data");
    for (const char* table : {"DataMission.csv", "QualityAttributeHeroes.csv", "StatEnemies.csv"})
        std::filesystem::copy_file(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "data" / table,
                                   assets.path() / "data" / table);
    TempFolder::Write(assets.path() / "data" / "StatHeroes.csv",
                      "id,curattack,curhp,curarmor,curtimeattack,radius,distance,iattack,ihp,iarmor\n"
                      "0,16,150,3,0.8,2.2,0,2.4,22,0.6\n"
                      "1,abc,100,1,0.95,0.5,8.5,2.0,14,0.3\n");
    setenv("HEROCHAIN_ASSETS", assets.path().c_str(), 1);
    OpenTitle();
    unsetenv("HEROCHAIN_ASSETS");

    EXPECT_EQ(GameObject::Find("OnclickStart"), nullptr);
    const platform::Text* message = MessageOf("DataError");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->termKey, "UIText/DataError");
    ASSERT_EQ(message->args.size(), 1u);
    EXPECT_NE(message->args[0].find("StatHeroes.csv:3:2"), std::string::npos) << message->args[0];
    EXPECT_TRUE(Log::CapturedContains("StatHeroes.csv:3:2"));
    EXPECT_TRUE(platform::Application::HasFatal());
    EXPECT_NE(platform::Application::FatalMessage().find("StatHeroes.csv:3:2"), std::string::npos);

    EXPECT_TRUE(DataController::ListHeroStat.empty());
    EXPECT_EQ(GameManager::totalCoin, 4321);
}

// The game plays on in memory; the title says once why nothing will be kept.
TEST_F(StartUp, AStoreThatCannotSaveLeavesTheGamePlayableAndSaysSoOnTheTitle) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "prefs.sqlite");  // a folder where the file belongs
    ASSERT_FALSE(PlayerPrefs::Open(folder / "prefs.sqlite"));
    OpenTitle();

    const platform::Text* message = MessageOf("SaveProblem");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->termKey, "UIText/Store_Unusable");
    EXPECT_EQ(message->args, std::vector<std::string>{folder.path().string()});
    EXPECT_TRUE(NotSavedMarkShown());

    ASSERT_TRUE(Click("OnclickStart"));
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    EXPECT_EQ(GameManager::listHeroBattle, (std::vector<int>{1, 2}));
    EXPECT_TRUE(NotSavedMarkShown());  // on every screen, for as long as it is true
}

// A save refused during play (here by the database itself) brings the mark up on the next screen;
// the first save that gets through takes it away. Nothing is said while saving works.
TEST_F(StartUp, TheNotSavedMarkFollowsTheSavesAcrossScenes) {
    TempFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.sqlite"));
    OpenTitle();
    EXPECT_EQ(GameObject::Find("SaveProblem"), nullptr);
    EXPECT_FALSE(NotSavedMarkShown());

    SQLite::Database((folder / "prefs.sqlite").string(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    ASSERT_TRUE(Click("OnclickStart"));  // the loading scene saves on the way
    ASSERT_TRUE(StepUntilScene("Tutorial"));
    harness->Step();
    EXPECT_TRUE(NotSavedMarkShown());

    SQLite::Database((folder / "prefs.sqlite").string(), SQLite::OPEN_READWRITE).exec("DROP TRIGGER refuse");
    ASSERT_TRUE(SaveGameController::SaveGame());
    harness->Step();
    EXPECT_FALSE(NotSavedMarkShown());
}

// The unreadable file is kept aside and a new store started; the title tells the player where
// their old progress is instead of opening on a fresh install without a word.
TEST_F(StartUp, AnUnreadableStoreIsKeptAsideAndTheTitleSaysWhere) {
    TempFolder folder;
    {
        std::ofstream garbage(folder / "prefs.sqlite", std::ios::binary);
        for (int i = 0; i < 5000; ++i) garbage.put(static_cast<char>((i * 131 + 7) & 0xff));
    }
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.sqlite"));
    ASSERT_FALSE(PlayerPrefs::SetAsideFile().empty());
    OpenTitle();

    const platform::Text* message = MessageOf("SaveProblem");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->termKey, "UIText/StoreRecovered");
    EXPECT_EQ(message->args, std::vector<std::string>{PlayerPrefs::SetAsideFile().filename().string()});
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::SetAsideFile()));
}
