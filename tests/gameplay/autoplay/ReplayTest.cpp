// Recordings: written and read back to the same run, and every malformed line refused with its
// line number, so a bug report that was edited by hand says where it went wrong.
#include "gameplay/autoplay/Replay.h"
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

Replay Sample() {
    Replay r;
    r.seed = 42;
    r.start.stage = 3;
    r.start.leader = 4;
    r.start.maxHeroes = 6;
    r.start.coins = 120;
    r.start.kills = 90;
    r.start.chain = {1, 2, 5};
    r.start.support = {1, 2, 3, 4, 5, 1, 2};
    r.start.boosts = {0, 1, 0, 1};
    r.start.heroes = {{0, 5, 2, 1}, {4, 20, 3, 2}};
    ReplayStage a{3, {{32, ReplayRequest::Kind::Turn, Direction::Left}, {40, ReplayRequest::Kind::Skill, Direction::None},
                      {40, ReplayRequest::Kind::Turn, Direction::Up}},
                  StageEnd{"win", 3600, 60, 41, 5}, {}, {}, {}};
    // A stage a player recorded: its own seed and clocks, pause and resume, every frame's step.
    ReplayStage b{4,
                  {{10, ReplayRequest::Kind::Turn, Direction::Right},
                   {12, ReplayRequest::Kind::Pause, Direction::None},
                   {90, ReplayRequest::Kind::Resume, Direction::None}},
                  StageEnd{"quit", 900, 7, 3, 1},
                  981,
                  std::array<double, 2>{35.216666666666661, 1.0 / 3.0},
                  {16667, 16667, 16667, 6944, 333333, 16667, 0, 16702, 16702}};
    for (int i = 0; i < 40; ++i) b.steps.push_back(8000 + i % 3);  // more than one line of them
    r.stages = {a, b};
    return r;
}

TEST(Replay, TextReadsBackToTheSameRun) {
    const Replay r = Sample();
    std::string error;
    auto back = Replay::Parse(r.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->start, r.start);
    ASSERT_EQ(back->stages.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back->stages[i].stage, r.stages[i].stage);
        EXPECT_EQ(back->stages[i].requests, r.stages[i].requests);
        EXPECT_EQ(back->stages[i].end, r.stages[i].end);
        EXPECT_EQ(back->stages[i].seed, r.stages[i].seed);
        EXPECT_EQ(back->stages[i].clock, r.stages[i].clock);  // exactly: the replay sets the clocks so
        EXPECT_EQ(back->stages[i].steps, r.stages[i].steps);
    }
}

TEST(Replay, MalformedRecordingsAreRefusedWithTheirLine) {
    const std::string head = "herochain-replay 1\nseed 1\n";
    struct Case {
        std::string text;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"", "line 1: empty file"},
        {"hello\n", "line 1: not a replay"},
        {"herochain-replay 2\n", "line 1: replay version 2"},
        {head + "12 turn Left\n", "line 3: '12 turn Left' before any stage"},
        {head + "stage 0\n12 turn Sideways\n", "line 4: turn: 'Sideways'"},
        {head + "stage 0\n12 turn UpLeft\n", "line 4: turn: 'UpLeft'"},
        {head + "stage 0\n20 skill\n12 skill\n", "line 5: frames must not go back"},
        {head + "stage 16\n", "line 3: stage wants a stage index"},
        {head + "stage 0\nend draw frame 1 kills 0 coins 0 chain 1\n", "line 4: end: 'draw'"},
        {head + "stage 0\nend win frame x kills 0 coins 0 chain 1\n", "line 4: end wants"},
        {head + "start stage 0 leader 12\n", "line 3: start: leader 12"},
        {head + "chain 1 99\n", "line 3: chain: 99"},
        {head + "support 1 1\n", "line 3: support wants 7"},
        {head + "seed -4\n", "line 3: seed wants"},
        {head + "stage 0 seed\n", "line 3: stage: after the index only"},
        {head + "stage 0 clock 1.5\n", "line 3: stage: after the index only"},
        {head + "stage 0 clock -1 2\n", "line 3: stage: after the index only"},
        {head + "steps 16667\n", "line 3: steps before any stage"},
        {head + "stage 0\nsteps 16667*0\n", "line 4: steps: '16667*0'"},
        {head + "stage 0\nsteps 16x\n", "line 4: steps: '16x'"},
        {head + "stage 0\nsteps 20000000\n", "line 4: steps: '20000000'"},
        {head + "stage 0\n5 rest\n", "line 4: a request is"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

// The step the game takes is the one the text gives back: quantised, written, read, the same float.
TEST(Replay, AQuantisedStepReadsBackAsTheIdenticalFloat) {
    for (float measured : {1.f / 60.f, 1.f / 144.f, 0.0071234f, 0.25f, 1.f / 3.f, 0.f, 12.f}) {
        const float used = Replay::Quantise(measured);
        EXPECT_EQ(Replay::StepSeconds(Replay::StepMicros(used)), used) << measured;
        EXPECT_NEAR(used, std::min(measured, 10.f), 1e-6f) << measured;
    }
}

TEST(Replay, CommentsAndBlankLinesAreSkipped) {
    std::string error;
    auto r = Replay::Parse("# a bug: the chain turns into the wall\n\nherochain-replay 1\nseed 9 # from the log\nstage 2\n"
                           "  5 turn Right   # here\n",
                           error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, 9u);
    ASSERT_EQ(r->stages.size(), 1u);
    EXPECT_EQ(r->stages[0].requests.size(), 1u);
    EXPECT_FALSE(r->stages[0].end);
}

}  // namespace

// A recording replayed on a store with more heroes unlocked than it lists gets exactly its own:
// another unlocked hero would change what hero food can bring.
TEST(ReplayStart, ApplyUnlocksExactlyTheRecordedHeroes) {
    GameManager::unlockHero.fill(1);
    Replay r = Sample();
    r.start.Apply();
    for (int id = 0; id < GameManager::kHeroKinds; ++id)
        EXPECT_EQ(GameManager::unlockHero[static_cast<size_t>(id)], id == 0 || id == 4 ? 1 : 0) << "hero " << id;
    EXPECT_EQ(ReplayStart::Capture().heroes, r.start.heroes);
}
