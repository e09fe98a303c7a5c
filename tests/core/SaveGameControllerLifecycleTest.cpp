/*
 * Checks what happens to the saved progress when a SaveGameController component is created, first
 * activated, paused, resumed and shut down. The fixture opens a real store file, since one test
 * reads it back through a second SQLite connection. Game state, the store and the start-up hook
 * are all static, so SetUp and TearDown both reset them and one test does not inherit another's.
 */
#include "core/SaveGameController.h"

#include "core/SavedStates.h"
#include "platform/app/Harness.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using platform::GameObject;
using platform::Harness;
using platform::Json;
using platform::Log;
using platform::PlayerPrefs;
using platform::Ref;
using platform::SceneManager;
using namespace saved_states;

namespace {

class SaveGameControllerLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        Reset();
        SaveGameController::onFirstActive = nullptr;
        ASSERT_TRUE(PlayerPrefs::Open(Store()));
    }
    // The hook can hold a reference to a test's local counter, so it is cleared before another
    // test could run it. The store closes while its folder still exists, because members are
    // destroyed after TearDown.
    void TearDown() override {
        SaveGameController::onFirstActive = nullptr;
        PlayerPrefs::Close();
        Reset();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    std::filesystem::path Store() const { return folder / "prefs.sqlite"; }
    // What another program reads from the file right now: only what a save committed.
    int CoinsOnDisk() const {
        // Throws if the file or the prefs table is missing; -1 means that the table exists but has
        // no totalCoin row.
        SQLite::Database db(Store().string(), SQLite::OPEN_READONLY);
        SQLite::Statement row(db, "SELECT int_value FROM prefs WHERE key = 'totalCoin'");
        return row.executeStep() ? row.getColumn(0).getInt() : -1;
    }
    static SaveGameController* Create(const std::string& name) {
        return GameObject::Create(name)->AddComponent<SaveGameController>();
    }

    TempFolder folder;
};

}  // namespace

// Every creation reloads the stored state, the refused duplicate's too; only the first one stays.
TEST_F(SaveGameControllerLifecycle, EachCreationLoadsTheStoreAndOnlyTheFirstStays) {
    SetStateB();
    const Json stored = Dump();
    SaveGameController::SaveGame();
    SetStateA();

    Harness harness;
    SceneManager::Register("SaveTestEmpty", [] {});
    SaveGameController* first = Create("SaveGameController");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Dump(), stored);
    EXPECT_EQ(SaveGameController::Instance(), first);

    PlayerPrefs::SetInt("totalCoin", 31);
    GameObject* second = GameObject::Create("SaveGameController (2)");
    // Taken before AddComponent, because the refused duplicate is destroyed inside that call and
    // the raw pointer cannot show it.
    Ref<GameObject> secondRef(second);
    second->AddComponent<SaveGameController>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameManager::totalCoin, 31);
    EXPECT_EQ(SaveGameController::Instance(), first);

    harness.LoadScene("SaveTestEmpty");
    harness.Step();
    EXPECT_EQ(SaveGameController::Instance(), first);
}

TEST_F(SaveGameControllerLifecycle, FirstActivationRunsTheStartUpHookOnce) {
    int runs = 0;
    SaveGameController::onFirstActive = [&runs] { ++runs; };
    Harness harness;
    Create("SaveGameController");
    // Creation alone does not run the hook; it waits for a frame step.
    EXPECT_EQ(runs, 0);
    harness.Step(3);
    EXPECT_EQ(runs, 1);
    Create("duplicate");
    harness.Step(3);
    EXPECT_EQ(runs, 1);
}

// Pausing and resuming both save, and so does quitting; a save is on disk when the hook returns.
TEST_F(SaveGameControllerLifecycle, PauseResumeAndQuitEachCommitTheProgress) {
    Harness harness;
    Create("SaveGameController");
    harness.Step();
    EXPECT_EQ(CoinsOnDisk(), -1);

    // Each hook gets its own value, so a commit found on disk can only come from the call just
    // made.
    GameManager::totalCoin = 4001;
    harness.engine().SetApplicationPaused(true);
    EXPECT_EQ(CoinsOnDisk(), 4001);
    GameManager::totalCoin = 4002;
    harness.engine().SetApplicationPaused(false);
    EXPECT_EQ(CoinsOnDisk(), 4002);
    GameManager::totalCoin = 4003;
    harness.engine().Shutdown();
    EXPECT_EQ(CoinsOnDisk(), 4003);
}
