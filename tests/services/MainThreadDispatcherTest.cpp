// The main-thread queue: actions from another thread run once each, in order, on the main thread;
// an action that enqueues from inside the drain runs on a later drain and does not deadlock; with
// no dispatcher nothing is kept.
#include "ServicesFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace services_test;

namespace {

using MainThreadDispatcherTest = ServicesTest;

TEST_F(MainThreadDispatcherTest, ThousandsFromAWorkerRunOnceEachInOrderOnTheMainThread) {
    MainThreadDispatcher::Init(nullptr);
    harness->Step();
    constexpr int kActions = 20000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<int> offMain = 0;
    std::thread worker([&] {
        for (int i = 0; i < kActions; ++i)
            MainThreadDispatcher::Enqueue([i, &ran, &offMain, mainThread] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                ran.push_back(i);
            });
    });
    // The main thread drains while the worker is still adding.
    int frames = 0;
    while (static_cast<int>(ran.size()) < kActions && frames < 100000) {
        harness->Step();
        ++frames;
    }
    worker.join();
    harness->Step();
    ASSERT_EQ(static_cast<int>(ran.size()), kActions);
    EXPECT_EQ(offMain, 0);
    for (int i = 0; i < kActions; ++i)
        if (ran[i] != i) FAIL() << "action " << ran[i] << " ran in place " << i;
}

TEST_F(MainThreadDispatcherTest, AnActionEnqueuedFromAnActionRunsOnALaterDrain) {
    MainThreadDispatcher::Init(nullptr);
    harness->Step();
    std::vector<std::string> journal;
    MainThreadDispatcher::Enqueue([&journal] {
        journal.push_back("first");
        MainThreadDispatcher::Enqueue([&journal] { journal.push_back("inner"); });
    });
    MainThreadDispatcher::Enqueue(nullptr);  // an empty action is skipped
    MainThreadDispatcher::Enqueue([&journal] { journal.push_back("second"); });
    harness->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
    harness->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "inner"}));
}

TEST_F(MainThreadDispatcherTest, WithoutADispatcherActionsAreDroppedAndWithItsEndTheQueueGoes) {
    int ran = 0;
    MainThreadDispatcher::Enqueue([&ran] { ++ran; });
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
    MainThreadDispatcher::Init(nullptr);
    MainThreadDispatcher::Enqueue([&ran] { ++ran; });
    platform::Destroy(&MainThreadDispatcher::Instance()->gameObject());
    MainThreadDispatcher::Enqueue([&ran] { ++ran; });
    harness->Step();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

}  // namespace
