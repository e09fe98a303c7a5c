// The game's start-up as the player waits for it, headless (no window, null audio):
//   - the start-up scene until it takes the start button: the store opened (a late-game save), the
//     four tables parsed, the stored progress loaded, the records built, the title screen laid out
//     and the services started; target ≤ 50 ms;
//   - one visit of the loading scene, from the press to the menu being built: the save, the
//     background load, the bar; the save itself is measured on its own in bench_save (≤ 2 ms);
//   - what the process pays for its sounds before the first frame: the synthesised effects, and the
//     menu music loop that the sound player waits for when it starts it.
// Sounds are synthesised once before the timed runs of the scenes, as the app does before its first scene.
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/app/Harness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/util/Log.h"
#include "services/StartupScene.h"

#include <benchmark/benchmark.h>

#include "TempStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::PlayerPrefs;

namespace {

// A player some weeks in: every hero and mission stored, a run under way, tutorials done.
bool SaveLateGame(const TempStore& store) {
    if (!store.ok() || !PlayerPrefs::Open(store.file())) return false;
    GameManager::ResetToDefaults();
    DataController::Clear();
    GameManager::tutorial = GameManager::kTutorialDone;
    GameManager::totalCoin = 987654;
    GameManager::unlockHero = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    GameManager::listHeroBattle = {0, 9, 4, 7, 5, 3, 6, 2};
    for (int id = 0; id < 20; ++id)
        DataController::ListMissionSystem.push_back(MissionMain::Create(id, id % 4, id * 1000, 0));
    for (int id = 0; id < 10; ++id)
        DataController::ListHeroInfo.push_back(HeroInfo::Create(id, 40 + id, 5, 3, 1000000 * id, 3000 - id));
    bool saved = SaveGameController::SaveGame();
    PlayerPrefs::Close();
    return saved;
}

void PrepareProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::Log::SetQuiet(true);
    platform::AudioDevice::Init(true);
    platform::Synth::BuildAll();
    platform::AudioClip::Find("music_menu");  // waits for the loop, outside the timed part
    platform::Localization::LoadFrom(platform::Paths::AssetsDir() / "i18n");
}

bool TakesTheStartButton() {
    platform::GameObject* start = platform::GameObject::Find("OnclickStart");
    return start && !DataController::ListHeroStat.empty();
}

void BM_StartupSceneReady(benchmark::State& state) {
    PrepareProcess();
    TempStore store;
    if (!SaveLateGame(store)) {
        state.SkipWithError("the late-game store could not be saved in the temp folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GameManager::ResetToDefaults();
        DataController::Clear();
        state.ResumeTiming();

        PlayerPrefs::Open(store.file());
        {
            platform::Harness harness;
            harness.LoadScene(StartupScene::kName);
            harness.Step();
            if (!TakesTheStartButton()) state.SkipWithError("the title screen does not take the start button");
            state.PauseTiming();
        }
        PlayerPrefs::Close();  // nothing pending: the start-up itself writes nothing
        state.ResumeTiming();
    }
    state.SetLabel("late-game store, shipped tables");
}
BENCHMARK(BM_StartupSceneReady)->Unit(benchmark::kMillisecond);

void BM_LoadingVisitToTheMenu(benchmark::State& state) {
    PrepareProcess();
    TempStore store;
    if (!SaveLateGame(store)) {
        state.SkipWithError("the late-game store could not be saved in the temp folder");
        return;
    }
    GameManager::ResetToDefaults();
    DataController::Clear();
    PlayerPrefs::Open(store.file());
    platform::Harness harness;
    harness.LoadScene(StartupScene::kName);
    harness.Step();
    int frames = 0;
    for (auto _ : state) {
        ++GameManager::totalCoin;  // something to save, as at every real scene change
        GameManager::indexLoading = 0;
        harness.LoadScene("Loading");
        frames = 0;
        while (platform::SceneManager::ActiveSceneName() != "Main" && frames < 600) {
            harness.Step();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.SetLabel("save + background load of the menu");
}
BENCHMARK(BM_LoadingVisitToTheMenu)->Unit(benchmark::kMillisecond);

// What the app pays before its first scene: every effect rendered, and the wait of the sound
// player's first AudioClip::Find for the menu loop, which renders in the background.
void BM_SoundsUntilTheMenuMusicPlays(benchmark::State& state) {
    PrepareProcess();
    for (auto _ : state) {
        state.PauseTiming();
        platform::AudioClip::ClearRegistry();
        state.ResumeTiming();
        platform::Synth::BuildAll();
        benchmark::DoNotOptimize(platform::AudioClip::Find("music_menu"));
    }
    // The other loops, so that none is still rendering when the process ends.
    for (std::string_view name : platform::Synth::MusicNames()) platform::AudioClip::Find(name);
}
BENCHMARK(BM_SoundsUntilTheMenuMusicPlays)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The effects alone (what BuildAll waits for); the difference to the above is the sound player's
// wait for the menu loop.
void BM_SoundEffectsOnly(benchmark::State& state) {
    PrepareProcess();
    for (auto _ : state) {
        state.PauseTiming();
        platform::AudioClip::ClearRegistry();
        state.ResumeTiming();
        platform::Synth::BuildAll();
    }
    for (std::string_view name : platform::Synth::MusicNames()) platform::AudioClip::Find(name);
}
BENCHMARK(BM_SoundEffectsOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
