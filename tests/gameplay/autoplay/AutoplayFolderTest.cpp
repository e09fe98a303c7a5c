// A bot or replay without --data-dir plays in the player's folder's "autoplay" folder: the player's
// store is copied there (with the write-ahead log a killed game leaves) only while no game holds
// the player's folder; a replay starts on no store at all; a folder another bot holds is refused.
// The player's own files are never changed.
#include "gameplay/autoplay/AutoplayFolder.h"

#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class AutoplayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = fs::temp_directory_path() / ("herochain-autoplay-folder-" + std::to_string(::getpid()));
        fs::remove_all(player);
        fs::create_directories(player);
        Write(player / "prefs.sqlite", "the player's progress");
        Write(player / "prefs.sqlite-wal", "the last save, not yet folded in");
    }
    void TearDown() override { fs::remove_all(player); }

    void ExpectPlayerUntouched() {
        EXPECT_EQ(Read(player / "prefs.sqlite"), "the player's progress");
        EXPECT_EQ(Read(player / "prefs.sqlite-wal"), "the last save, not yet folded in");
    }

    fs::path player;
    std::string note, error;
};

TEST_F(AutoplayFolderTest, ABotPlaysOnACopyAndAReplayOnNoStore) {
    auto folder = AutoplayFolder::Prepare(player, true, note, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, player / "autoplay");
    EXPECT_EQ(Read(*folder / "prefs.sqlite"), "the player's progress");
    EXPECT_EQ(Read(*folder / "prefs.sqlite-wal"), "the last save, not yet folded in");
    EXPECT_NE(note.find("copy"), std::string::npos) << note;

    // A shared-memory file left by the bot's last run goes too: it belongs to the old store.
    Write(*folder / "prefs.sqlite-shm", "old");
    ASSERT_TRUE(AutoplayFolder::Prepare(player, false, note, error)) << error;
    EXPECT_FALSE(fs::exists(*folder / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(*folder / "prefs.sqlite-wal"));
    EXPECT_FALSE(fs::exists(*folder / "prefs.sqlite-shm"));
    ExpectPlayerUntouched();
}

TEST_F(AutoplayFolderTest, NoCopyWhileTheGameHoldsThePlayersFolder) {
    platform::DataFolderLock game(player);
    ASSERT_EQ(game.state(), platform::DataFolderLock::State::Held);
    auto folder = AutoplayFolder::Prepare(player, true, note, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_FALSE(fs::exists(*folder / "prefs.sqlite"));
    EXPECT_NE(note.find("holds"), std::string::npos) << note;
    ExpectPlayerUntouched();
}

TEST_F(AutoplayFolderTest, AFolderAnotherBotPlaysInIsRefused) {
    fs::create_directories(player / "autoplay");
    Write(player / "autoplay" / "prefs.sqlite", "the other bot's store");
    platform::DataFolderLock otherBot(player / "autoplay");
    ASSERT_EQ(otherBot.state(), platform::DataFolderLock::State::Held);
    EXPECT_FALSE(AutoplayFolder::Prepare(player, true, note, error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    EXPECT_EQ(Read(player / "autoplay" / "prefs.sqlite"), "the other bot's store");
    ExpectPlayerUntouched();
}

}  // namespace
