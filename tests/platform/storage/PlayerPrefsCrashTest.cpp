#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/TempFolder.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

using platform::Log;
using platform::PlayerPrefs;

namespace {

// The shape of the game's progress: 17 ints and 7 strings, the strings long enough that one save
// spans several database pages.
constexpr int kIntKeys = 17, kStringKeys = 7;

std::string IntKey(int i) { return "int_" + std::to_string(i); }
std::string StringKey(int i) { return "str_" + std::to_string(i); }
std::string StringFor(int generation, int i) {
    return "{\"Items\":[" + std::to_string(generation) + "," + std::string(1500 + 100 * i, 'x') + "]}";
}

void WriteGeneration(int generation) {
    for (int i = 0; i < kIntKeys; ++i) PlayerPrefs::SetInt(IntKey(i), generation);
    for (int i = 0; i < kStringKeys; ++i) PlayerPrefs::SetString(StringKey(i), StringFor(generation, i));
}

// Every key must hold the same generation; returns it, or -1 (with the reason) for a mix.
int StoredGeneration(std::string& why) {
    int generation = PlayerPrefs::GetInt(IntKey(0), -1);
    for (int i = 0; i < kIntKeys; ++i)
        if (PlayerPrefs::GetInt(IntKey(i), -1) != generation) why = IntKey(i) + " differs from " + IntKey(0);
    for (int i = 0; i < kStringKeys; ++i)
        if (PlayerPrefs::GetString(StringKey(i)) != StringFor(generation, i)) why = StringKey(i) + " differs";
    return why.empty() ? generation : -1;
}

// The child: saves generation after generation, reporting each one once Save has returned.
[[noreturn]] void SaveForever(const std::filesystem::path& store, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    PlayerPrefs::Open(store);
    int generation = PlayerPrefs::GetInt(IntKey(0));
    for (int n = 0; n < 100000; ++n) {
        WriteGeneration(++generation);
        if (!PlayerPrefs::Save()) _exit(2);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(3);
    }
    _exit(0);
}

}  // namespace

// Kills a process that saves in a loop at random moments, including while it opens the store.
// After every kill, the store holds one whole save: the last one reported, or the one in flight.
TEST(PlayerPrefsCrash, AKilledSaveLeavesTheWholeOldOrTheWholeNewSet) {
    constexpr int kTrials = 240;
    Log::SetQuiet(true);
    TempFolder folder;
    const auto store = folder / "prefs.sqlite";
    ASSERT_TRUE(PlayerPrefs::Open(store));
    WriteGeneration(0);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();  // the child must not inherit an open connection

    std::mt19937 rng(20240611);
    int known = 0;  // the generation found after the previous kill
    int killedMidSave = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveForever(store, fds[1]);
        }
        close(fds[1]);
        // Odd trials let the child finish its first save, so the kill lands between or inside later
        // saves; even trials kill at any moment from the start, often while the store is opening.
        if (trial % 2 == 1) {
            int first = 0;
            ASSERT_EQ(read(fds[0], &first, sizeof first), ssize_t(sizeof first));
            known = first;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        int reported = 0;
        while (read(fds[0], &reported, sizeof reported) == ssize_t(sizeof reported)) known = reported;
        close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(store));
        std::string why;
        int found = StoredGeneration(why);
        PlayerPrefs::Close();
        ASSERT_EQ(why, "");
        ASSERT_TRUE(found == known || found == known + 1)
            << "found generation " << found << ", last reported " << known;
        killedMidSave += found == known + 1;
        known = found;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills in %.1f s; %d saves were complete on disk before they were reported\n", kTrials, seconds,
                killedMidSave);
    Log::SetQuiet(false);
}
