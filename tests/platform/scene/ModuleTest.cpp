// Engine modules: made on first use, one per type and engine, found again at once, and gone with
// their engine (a later engine starts without them).
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

int g_alive = 0;

struct First : EngineModule {
    explicit First(Engine&) { ++g_alive; }
    ~First() override { --g_alive; }
};
struct Second : EngineModule {
    explicit Second(Engine& engine) : first(engine.FindModule<First>()) {}
    First* first;  // a module may look up the ones made before it
};

}  // namespace

TEST(EngineModules, EachTypeIsMadeOnceFoundAgainAndLeavesWithItsEngine) {
    {
        Engine engine;
        EXPECT_EQ(engine.FindModule<First>(), nullptr);
        First& first = engine.Module<First>();
        EXPECT_EQ(&engine.Module<First>(), &first);
        EXPECT_EQ(engine.FindModule<First>(), &first);
        EXPECT_EQ(engine.FindModule<Second>(), nullptr);
        EXPECT_EQ(engine.Module<Second>().first, &first);
        EXPECT_EQ(g_alive, 1);
    }
    EXPECT_EQ(g_alive, 0);
    Engine later;
    EXPECT_EQ(later.FindModule<First>(), nullptr);
    EXPECT_EQ(later.FindModule<Second>(), nullptr);
    First& again = later.Module<First>();
    EXPECT_EQ(later.FindModule<First>(), &again);
}
