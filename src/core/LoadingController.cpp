#include "core/LoadingController.h"

#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/time/Pause.h"
#include "platform/ui/Image.h"
#include "platform/util/Log.h"

#include <algorithm>

using platform::Log;
using platform::SceneManager;

namespace {

constexpr const char* kMainScene = "Main";
constexpr float kReady = 0.9f;  // the loader's progress once the scene waits for activation

}  // namespace

std::string LoadingController::TargetScene(int indexLoading) {
    switch (indexLoading) {
        case 0: return kMainScene;
        case 1: return "GamePlay";
        default: return "Tutorial";
    }
}

void LoadingController::Start() {
    platform::Pause::ReleaseAll();  // the scene opens running, whatever halted the one before
    SaveGameController::SaveGame();
    RunLoading();
}

void LoadingController::RunLoading() {
    StartRoutine(LoadingProcess(TargetScene(GameManager::indexLoading), clipBar));
}

platform::Routine LoadingController::LoadingProcess(std::string name, platform::Ref<platform::Image> loadingBar) {
    auto load = SceneManager::LoadSceneAsync(name);
    if (!load && name != kMainScene) {
        // Logged by the scene manager. The menu is the one scene every other leads back to.
        Log::Error("the loading scene opens the menu instead of '{}'", name);
        load = SceneManager::LoadSceneAsync(kMainScene);
    }
    if (!load) co_return;  // nothing to open; the progress is saved and the log says why
    load->allowSceneActivation = false;
    float shown = 0.f;
    while (!load->isDone) {
        float bar = std::min(load->progress + kBarHead, 1.f);
        if (minimumTime > 0.f) bar = std::min(bar, kBarHead + (1.f - kBarHead) * std::min(shown / minimumTime, 1.f));
        if (loadingBar) loadingBar->fillAmount = bar;
        if (load->progress >= kReady && shown >= minimumTime) {
            load->allowSceneActivation = true;
            co_return;
        }
        co_await platform::NextFrame();
        shown += platform::Time::unscaledDeltaTime;
    }
}
