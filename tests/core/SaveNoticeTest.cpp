// What the player is told when progress cannot be saved: one term per cause, in every language,
// naming the data folder where the player has something to do there, and never the store's own
// technical reason (which goes to the log). Each cause is made for real: permissions, a file that
// is not a database, a folder in the way, another program's lock, a full disk.
#include "core/SaveGameController.h"

#include "platform/i18n/Localization.h"
#include "platform/storage/ChildProcess.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <functional>
#include <optional>

using platform::Localization;
using platform::Log;
using platform::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

void MakeReadOnly(const fs::path& dir) {
    using fs::perms;
    fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                             perms::others_read | perms::others_exec);
}

void WriteGarbage(const fs::path& file) { TempFolder::Write(file, std::string(3000, '\x5a') + "not a database"); }

struct Expected {
    std::string term;
    bool namesFolder = true;  // the player must act there
    bool saved = false;       // ProgressIsSaved()
    std::string logged;       // a piece of the technical reason, which only the log has
};

// The checks, as a report (empty when all pass) so that they can run in a child process too.
std::string CheckNotice(const fs::path& folder, const Expected& e) {
    std::string failures;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    };
    const SaveGameController::Notice notice = SaveGameController::SaveNotice();
    check(notice.term == e.term, "the term is " + notice.term + ", not " + e.term);
    check(SaveGameController::ProgressIsSaved() == e.saved, "ProgressIsSaved() is wrong");
    check(Log::CapturedContains(e.logged), "the log lacks '" + e.logged + "'");
    std::optional<std::string> english;
    for (const char* language : {"English", "Vietnamese"}) {
        Localization::SetLanguage(language);
        const std::string text = Localization::Format(notice.term, notice.detail);
        const std::string where = std::string(language) + " \"" + text + "\": ";
        check(Localization::HasTerm(language, notice.term), where + "no such term");
        check((text.find(folder.string()) != std::string::npos) == e.namesFolder,
              where + (e.namesFolder ? "does not name the folder" : "names the folder"));
        const std::string words = Localization::Format(notice.term, "");  // without the file or folder name
        for (const char* technical : {"sqlite", "SQLite", "database", "unable to open", e.logged.c_str()})
            check(words.find(technical) == std::string::npos, where + "shows the technical reason");
        if (english) check(text != *english && text.find("Progress") == std::string::npos, where + "is in English");
        else english = text;
    }
    Localization::SetLanguage("English");
    return failures;
}

class SaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ResetOnce();
        Log::StartCapture();
        ASSERT_TRUE(Localization::LoadFrom(fs::path(HEROCHAIN_ASSETS_DIR) / "i18n"));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Log::StopCapture();
        Log::SetQuiet(false);
    }
    fs::path Store() const { return folder / "prefs.sqlite"; }
    TempFolder folder;
};

}  // namespace

TEST_F(SaveNotice, EachCauseHasItsOwnWordsInEveryLanguage) {
    struct Case {
        const char* cause;
        std::function<void(const fs::path& store)> prepare;
        bool readOnly;  // the folder is made read-only; the store is opened as an ordinary user
        Expected expected;
    };
    std::optional<SQLite::Database> other;  // another program's connection, for as long as a case runs
    const Case cases[] = {
        {"a read-only folder, no store yet", [](const fs::path&) {}, true,
         {"UIText/Store_NotWritable", true, false, "cannot write"}},
        {"a read-only folder with a store",
         [](const fs::path& store) {
             PlayerPrefs::Open(store);
             PlayerPrefs::SetInt("tutorial", 2);
             PlayerPrefs::Save();
             PlayerPrefs::Close();
         },
         true, {"UIText/Store_NotWritable", true, false, "cannot write"}},
        {"a store that is not a database, in a read-only folder", WriteGarbage, true,
         {"UIText/Store_Unusable", true, false, "could not be moved aside"}},
        {"a folder where the store belongs", [](const fs::path& store) { fs::create_directory(store); }, false,
         {"UIText/Store_Unusable", true, false, "is a folder"}},
        {"a store that another program holds locked",
         [&other](const fs::path& store) {
             other.emplace(store.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             other->exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)");
             other->exec("BEGIN EXCLUSIVE");
             other->exec("INSERT INTO prefs VALUES ('tutorial', 2, NULL)");
         },
         false, {"UIText/Store_InUse", true, false, "database is locked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        TempFolder dir;
        const fs::path store = dir / "prefs.sqlite";
        c.prepare(store);
        Log::ResetOnce();
        Log::StartCapture();
        if (c.readOnly) {
            MakeReadOnly(dir.path());
            EXPECT_EQ(ChildProcess::Run([&] {
                          Log::StartCapture();
                          PlayerPrefs::Open(store);
                          return CheckNotice(dir.path(), c.expected);
                      }),
                      "");
        } else {
            PlayerPrefs::Open(store);
            EXPECT_EQ(CheckNotice(dir.path(), c.expected), "");
        }
        PlayerPrefs::Close();
        other.reset();
    }
}

// Saving works again at once in a new store, and the player learns where the old one went.
TEST_F(SaveNotice, AnUnreadableStoreKeptAsideIsNamedByItsFile) {
    WriteGarbage(Store());
    ASSERT_TRUE(PlayerPrefs::Open(Store()));
    const std::string kept = PlayerPrefs::SetAsideFile().filename().string();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(SaveGameController::SaveNotice().detail, kept);
    EXPECT_EQ(CheckNotice(folder.path(), {"UIText/StoreRecovered", false, true, "was unusable"}), "");
    for (const char* language : {"English", "Vietnamese"}) {
        Localization::SetLanguage(language);
        EXPECT_NE(Localization::Format("UIText/StoreRecovered", kept).find(kept), std::string::npos) << language;
    }
    Localization::SetLanguage("English");
}

// A disk that fills up during play: the save fails as "disk full" and stays reported until a save
// gets through again. The small disk is a tmpfs in a mount namespace of a child (root only).
TEST_F(SaveNotice, AFullDiskIsReportedUntilASaveGetsThrough) {
    if (geteuid() != 0) GTEST_SKIP() << "making a small disk needs root";
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const std::string report = ChildProcess::Run(
        [&]() -> std::string {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
                return "skip";
            Log::StartCapture();
            if (!PlayerPrefs::Open(disk / "prefs.sqlite")) return "the store does not open on the small disk";
            std::string failures;
            PlayerPrefs::SetString("ListHeroInfo", std::string(1 << 20, 'x'));
            if (PlayerPrefs::Save()) failures += "a save larger than the disk succeeded; ";
            failures += CheckNotice(disk, {"UIText/Store_DiskFull", true, false, "database or disk is full"});
            PlayerPrefs::SetString("ListHeroInfo", "{\"Items\":[]}");
            if (!PlayerPrefs::Save()) failures += "a small save after the full one failed; ";
            if (!SaveGameController::ProgressIsSaved() || !SaveGameController::SaveNotice().term.empty())
                failures += "still reported after a save got through; ";
            PlayerPrefs::Close();
            return failures;
        },
        /*keepRoot=*/true);
    if (report == "skip") GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(report, "");
}
