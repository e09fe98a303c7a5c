#pragma once
// The real stage scene "GamePlay", headless, for scenario tests: the shipped data tables, the
// first-play tutorial done (so the chain takes steering), the chain built after the first frame.
// Every test gets fresh global state. A watchdog (Harness::StepUntil) bounds every wait.
#include "core/CSVReader.h"
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/LoadDataStartGame.h"
#include "gameplay/common/MovePart.h"
#include "gameplay/heroes/HeroesController.h"
#include "gameplay/heroes/SwipeHeroes.h"
#include "gameplay/hud/UIGamePlay.h"
#include "platform/app/Harness.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Pause.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace stage_test {

using platform::Vector2;

struct StageSetup {
    std::vector<int> tail;  // listHeroBattle
    int leader = 0;
    int maxHeroes = 10;
    float speed = -1.f;     // < 0: the stage's own speed
    bool keepReady = false; // leave the opening "Ready" moment on (else it ends after the first frame)
    float frameTime = 1.f / 60.f;  // the harness's fixed frame time
};

class StageScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::ResetOnce();
        GameManager::ResetToDefaults();
        GameManager::tutorial = GameManager::kTutorialDone;
        platform::PlayerPrefs::UseMemory();  // the stage's result screens save
        EventManager::RemoveAllListeners();
        DataController::Clear();
        CSVReader reader;
        ASSERT_TRUE(reader.LoadDataGame());
        LoadDataStartGame::BuildRecordLists();
        LoadDataStartGame::CompleteStoredLists();
    }
    void TearDown() override {
        harness.reset();
        platform::PlayerPrefs::Close();
        DataController::Clear();
        GameManager::ResetToDefaults();
        platform::Log::SetQuiet(false);
    }

    // Builds the stage and runs its first frame (the chain is built in it).
    void Open(const StageSetup& setup) {
        GameManager::listHeroBattle = setup.tail;
        GameManager::idHeroLeader = setup.leader;
        GameManager::maxHeroBattle = setup.maxHeroes;
        harness.reset();  // one engine at a time
        harness = std::make_unique<platform::Harness>(platform::HarnessOptions{.deltaTime = setup.frameTime});
        ASSERT_TRUE(harness->LoadScene("GamePlay"));
        if (setup.speed >= 0.f) GameManager::speed = setup.speed;
        harness->Step();
        if (!setup.keepReady) platform::Pause::Release(platform::PauseReason::Ready);
        ASSERT_NE(swipe(), nullptr);
    }

    SwipeHeroes* swipe() const { return harness->engine().FindObjectOfType<SwipeHeroes>(); }
    UIGamePlay* hud() const { return harness->engine().FindObjectOfType<UIGamePlay>(); }
    MovePart& part(int i) const { return *swipe()->listPart.at(static_cast<size_t>(i)); }
    HeroesController& hero(int i) const { return *SwipeHeroes::HeroOf(&part(i)); }
    Vector2 at(int i) const { return part(i).position(); }
    int count() const { return swipe()->Count(); }
    std::string counterText() const { return hud()->textTotalHero->text; }

    void Step(int frames = 1) { harness->Step(frames); }
    void StepSeconds(float s) { harness->StepSeconds(s); }
    // Steps until the condition holds; fails the test when the watchdog runs out first.
    void StepUntil(const std::function<bool()>& condition, int maxFrames = 60 * 30) {
        ASSERT_TRUE(harness->StepUntil(condition, maxFrames)) << "watchdog: the condition never held";
    }

    std::unique_ptr<platform::Harness> harness;
};

// Remembers the hero id of every "HeroesKiller" event, in order.
struct KillLog {
    std::vector<int> ids;
    void OnKill(const EventParam& p) { ids.push_back(p.data.asInt().value_or(-1)); }
    KillLog() { EventManager::RegisterListener(Events::HeroesKiller, this, &KillLog::OnKill); }
    ~KillLog() { EventManager::RemoveListener(Events::HeroesKiller, this, &KillLog::OnKill); }
};

}  // namespace stage_test
