/*
 * Checks who gets the lock on a data folder and when it becomes free again. The tests build
 * DataFolderLock objects on a TempFolder and compare state(), holder() and the bytes of the lock
 * file. The lock belongs to the object's lifetime: destroying the holder, or killing its process,
 * lets the next object reach Held. Two tests bring in further processes, one forked to hold the
 * lock and one spawned while it is held.
 */
#include "platform/storage/DataFolderLock.h"

#include "platform/storage/ChildProcess.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <spawn.h>

#include <csignal>

using platform::DataFolderLock;
using State = DataFolderLock::State;

extern char** environ;

TEST(DataFolderLock, OneHolderAtATimeAndTheOthersWriteNothing) {
    TempFolder folder;
    // Kept on the heap so that reset() can end the first lock in mid-test, while the folder and
    // the second object live on.
    auto first = std::make_unique<DataFolderLock>(folder.path());
    ASSERT_EQ(first->state(), State::Held) << first->why();
    const std::string written = TempFolder::Read(folder / DataFolderLock::kFileName);
    EXPECT_EQ(written, std::to_string(getpid()) + "\n");

    DataFolderLock second(folder.path());
    EXPECT_EQ(second.state(), State::InUse);
    EXPECT_EQ(second.holder(), getpid());
    // The refused attempt must leave the file as it was, since holder() for later callers depends
    // on the pid in it.
    EXPECT_EQ(TempFolder::Read(folder / DataFolderLock::kFileName), written);

    first.reset();
    DataFolderLock third(folder.path());
    EXPECT_EQ(third.state(), State::Held);
}

// A copy killed outright leaves its lock file behind, but not its lock: the next start goes ahead.
TEST(DataFolderLock, AKilledHolderDoesNotRefuseTheNextStart) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child gets its own copy of folder and leaves by _exit or a signal, so the TempFolder
    // destructor never runs there and cannot delete the folder under the parent.
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        DataFolderLock lock(folder.path());
        char held = lock.state() == State::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // Holds the lock without ending; returning from here would release it before the parent
        // has looked.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');
    {
        DataFolderLock meanwhile(folder.path());
        EXPECT_EQ(meanwhile.state(), State::InUse);
        EXPECT_EQ(meanwhile.holder(), holder);
    }
    kill(holder, SIGKILL);
    // Waits until the process is really gone; kill only sends the signal, and the lock could still
    // be held when next is built.
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(folder / DataFolderLock::kFileName));
    DataFolderLock next(folder.path());
    EXPECT_EQ(next.state(), State::Held);
}

// A program the game starts (a browser for a link) may outlive it; it must not keep the folder.
TEST(DataFolderLock, AProgramStartedByTheHolderDoesNotInheritTheLock) {
    TempFolder folder;
    auto lock = std::make_unique<DataFolderLock>(folder.path());
    ASSERT_EQ(lock->state(), State::Held);
    pid_t sleeper = 0;
    char sleep[] = "sleep", seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
    // Released while the sleeper still runs, so a lock inherited by that process would show as
    // InUse below.
    lock.reset();
    DataFolderLock next(folder.path());
    EXPECT_EQ(next.state(), State::Held);
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
}

// Nothing can be written there, so nothing needs guarding: the game starts, without a lock.
TEST(DataFolderLock, AReadOnlyFolderWithoutALockFileCannotBeLocked) {
    TempFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    EXPECT_EQ(ChildProcess::Run([&]() -> std::string {
                  DataFolderLock lock(folder.path());
                  if (lock.state() != State::Unavailable) return "not Unavailable";
                  if (lock.why().empty()) return "no reason given";
                  return std::filesystem::exists(folder / DataFolderLock::kFileName) ? "a lock file appeared" : "";
              }),
              "");
}
