// A stage the player plays with "record my runs" on: frames of uneven length, swipes (one too soon,
// one diagonal), an arrow button, the skill, pause and resume, and an end by the wall or by leaving
// from the pause screen. The file it leaves replays headless, on a fresh process state and another
// seed, to the same kills, coins, chain and end frame. Also: the folder keeps the newest files
// only, and a folder that cannot be written costs the stage nothing.
#include "desktop/DesktopSettings.h"
#include "gameplay/StageScene.h"
#include "gameplay/autoplay/AutoplayDirector.h"
#include "gameplay/autoplay/StageRecorder.h"
#include "gameplay/screens/SystemPause.h"
#include "platform/app/Application.h"
#include "platform/storage/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using stage_test::StageScene;

namespace {

// The player's hands: what they do at a frame of the recorded stage.
enum class Act { Swipe, Arrow, Skill, PauseButton, Abandon };
struct Move {
    int frame;
    Act act;
    std::string swipe = "None";  // for Swipe
    int arrow = 0;               // for Arrow: 0 up, 1 down, 2 right, 3 left
};

// Frame times of a window: 60 Hz, 144 Hz, a slow frame, odd ones and a stall.
constexpr float kFrameTimes[] = {1.f / 60.f, 1.f / 144.f, 1.f / 30.f, 0.0123f, 1.f / 60.f, 0.2f, 0.0071f};

class StageRecorderScene : public StageScene {
protected:
    void SetUp() override {
        StageScene::SetUp();
        // One folder per test: CTest runs the tests of this suite at the same time, in processes of
        // their own, and each TearDown removes its folder.
        folder = fs::temp_directory_path() /
                 fmt::format("herochain-recorder-{}", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        platform::Paths::SetDataDir(folder);
        DesktopSettings::Current() = DesktopSettings{};
        DesktopSettings::Current().recordRuns = true;
    }
    void TearDown() override {
        platform::Application::SetStepSource(nullptr);
        DesktopSettings::Current() = DesktopSettings{};
        StageScene::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Plays stage 2 with the moves; returns the file written (empty when none was).
    std::string Record(const std::vector<Move>& moves) {
        GameManager::stage = 2;
        GameManager::listHeroBattle = {1, 5};
        harness = std::make_unique<platform::Harness>(platform::HarnessOptions{.seed = 5});
        StageRecorder::Install();
        const fs::path recordings = folder / StageRecorder::kFolder;
        auto written = [&] { return fs::is_directory(recordings) && !fs::is_empty(recordings); };
        EXPECT_FALSE(written());
        EXPECT_TRUE(harness->LoadScene("GamePlay"));
        for (int frame = 0; frame < 60 * 120 && !written(); ++frame) {
            for (const Move& m : moves)
                if (m.frame == frame) Do(m);
            const float measured = kFrameTimes[static_cast<size_t>(frame) % std::size(kFrameTimes)];
            harness->engine().Step(platform::Application::FrameStep(measured));
        }
        return written() ? StageRecorder::LastWritten() : std::string();
    }

    void Do(const Move& m) {
        SwipeHeroes* chain = swipe();
        if (!chain) return;
        switch (m.act) {
            case Act::Swipe: {
                platform::Gesture g;
                g.kind = platform::GestureKind::Swipe;
                g.swipe = m.swipe;
                chain->On_SwipeStart(g);
                chain->On_Swipe(g);
                break;
            }
            case Act::Arrow: chain->OnclickArrowMove(m.arrow); break;
            case Act::Skill: chain->OnclickSkill(); break;
            case Act::PauseButton: hud()->OnclickPause(); break;
            case Act::Abandon:
                if (auto* screen = harness->engine().FindObjectOfType<SystemPause>()) screen->OnclickBack();
                break;
        }
    }

    // Replays the file as `--replay` does, from a fresh state and another seed; the stage's end.
    std::optional<AutoplayDirector::StageResult> Replayed(const std::string& file) {
        harness.reset();
        GameManager::ResetToDefaults();
        EventManager::RemoveAllListeners();
        DesktopSettings::Current() = DesktopSettings{};  // replays never record
        harness = std::make_unique<platform::Harness>(platform::HarnessOptions{.seed = 99});
        AutoplayOptions options;
        options.replay = file;
        std::string error;
        EXPECT_TRUE(AutoplayDirector::Begin(options, 99, error)) << error;
        EXPECT_TRUE(harness->LoadScene("GamePlay"));
        for (int frame = 0; frame < 60 * 300; ++frame) {
            if (!AutoplayDirector::Instance()->results().empty()) return AutoplayDirector::Instance()->results().front();
            harness->engine().Step(platform::Application::FrameStep(1.f / 60.f));
        }
        return std::nullopt;
    }

    fs::path folder;
};

}  // namespace

TEST_F(StageRecorderScene, APlayersStageReplaysToTheSameEnd) {
    struct Case {
        const char* name;
        std::vector<Move> moves;
        const char* end;
    };
    const Case cases[] = {
        {"into the wall",
         {{5, Act::Swipe, "Left"},
          {6, Act::Swipe, "Down"},  // too soon after the last: dropped
          {40, Act::Arrow, "", 0},
          {70, Act::Skill},
          {80, Act::PauseButton},
          {81, Act::Swipe, "Down"},  // while paused: nothing
          {140, Act::PauseButton},
          {150, Act::Swipe, "DownRight"}},
         "loss"},
        {"left from the pause screen", {{5, Act::Swipe, "Right"}, {30, Act::Skill}, {50, Act::PauseButton}, {90, Act::Abandon}}, "quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Record(c.moves);
        ASSERT_FALSE(file.empty()) << "no recording written";
        EXPECT_EQ(fs::path(file).parent_path(), folder / StageRecorder::kFolder);
        std::string error;
        auto recorded = Replay::Load(file, error);
        ASSERT_TRUE(recorded) << error;
        ASSERT_EQ(recorded->stages.size(), 1u);
        const ReplayStage& stage = recorded->stages[0];
        ASSERT_TRUE(stage.end);
        EXPECT_EQ(stage.end->result, c.end);
        EXPECT_EQ(recorded->start.stage, 2);
        EXPECT_EQ(recorded->start.chain, (std::vector<int>{1, 5}));
        EXPECT_TRUE(stage.seed && stage.clock);
        EXPECT_GT(stage.steps.size(), static_cast<size_t>(stage.end->frame)) << "a step for every frame played";
        const auto has = [&](ReplayRequest::Kind kind) {
            return std::any_of(stage.requests.begin(), stage.requests.end(), [kind](const ReplayRequest& r) { return r.kind == kind; });
        };
        EXPECT_TRUE(has(ReplayRequest::Kind::Skill) && has(ReplayRequest::Kind::Pause));
        for (const ReplayRequest& r : stage.requests) {
            if (r.kind == ReplayRequest::Kind::Turn) {
                EXPECT_TRUE(Directions::IsGrid(r.direction)) << "a diagonal is recorded as the turn it made";
            }
        }

        auto replayed = Replayed(file);
        ASSERT_TRUE(replayed) << "the replay never ended";
        EXPECT_EQ(replayed->end, *stage.end) << ToString(replayed->end) << " vs " << ToString(*stage.end);
        EXPECT_FALSE(platform::Application::HasFatal()) << platform::Application::FatalMessage();
        harness.reset();
        SetUp();
    }
}

TEST(StageRecorder, TheFolderKeepsTheNewestRecordingsAndNothingElseIsTouched) {
    const fs::path folder = fs::temp_directory_path() / "herochain-recorder-prune";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < 25; ++i) std::ofstream(folder / fmt::format("20261225-0900{:02}-stage03.txt", i)) << "x";
    std::ofstream(folder / "notes.txt") << "mine";  // the player's own file
    StageRecorder::Prune(folder, 20);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 21u);
    EXPECT_EQ(left.front(), "20261225-090005-stage03.txt") << "the five oldest went";
    EXPECT_EQ(left[19], "20261225-090024-stage03.txt");
    EXPECT_EQ(left.back(), "notes.txt");
    fs::remove_all(folder);
}

TEST_F(StageRecorderScene, AFolderThatCannotBeWrittenCostsTheStageNothing) {
    std::ofstream(folder / StageRecorder::kFolder) << "a file where the folder should be";
    platform::Log::StartCapture();
    EXPECT_TRUE(Record({{5, Act::Swipe, "Left"}}).empty());
    const auto lines = platform::Log::StopCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("recording was not saved") != std::string::npos;
    })) << "the failure is logged";
    EXPECT_TRUE(hud()->isLose) << "the stage played on to its end";
    EXPECT_TRUE(fs::is_regular_file(folder / StageRecorder::kFolder));
}
