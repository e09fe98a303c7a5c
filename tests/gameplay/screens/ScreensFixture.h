#pragma once
// What the tests of the result and pause screens share: the game-start fixture (fresh state, a
// store in memory, the shipped texts, silent clips, a harness) with the records built, and a bare
// scene holding one interface layer, `pointMid`, the way the stage HUD holds its screens. A screen
// is created there from its template, as the HUD creates it, and run through its first frame.
#include "services/GameStart.h"

#include "core/EventManager.h"
#include "core/LoadDataStartGame.h"
#include "menus/Notification.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <string>
#include <utility>
#include <vector>

namespace screens_test {

inline constexpr const char* kLayerScene = "ScreensLayer";

// Every "MissionSystem" sent, as (mission, amount).
struct MissionLog {
    std::vector<std::pair<int, int>> sent;
    void OnMission(const EventParam& p) { sent.emplace_back(p.data.asInt().value_or(-1), p.data2.asInt().value_or(-1)); }
    MissionLog() { EventManager::RegisterListener(Events::MissionSystem, this, &MissionLog::OnMission); }
    ~MissionLog() { EventManager::RemoveListener(Events::MissionSystem, this, &MissionLog::OnMission); }
};

class ScreensTest : public game_start::GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        EventManager::RemoveAllListeners();
        ASSERT_TRUE(LoadDataStartGame::PrepareWithoutStartupScene());
        GameManager::tutorial = GameManager::kTutorialDone;
        if (!platform::SceneManager::IsRegistered(kLayerScene))
            platform::SceneManager::Register(kLayerScene, [] {
                platform::ui::MakeStretch(platform::ui::MakeCanvas("Canvas")->transform(), "pointMid");
            });
        ASSERT_TRUE(harness->LoadScene(kLayerScene));
        harness->Step();
    }
    void TearDown() override {
        EventManager::RemoveAllListeners();
        GameStartTest::TearDown();
    }

    static platform::Transform* Layer() { return &platform::GameObject::Find("pointMid")->transform(); }

    // A screen from its template on the layer, before its first frame.
    template <class Screen> Screen* Create(const char* path) {
        platform::GameObject* object = platform::Resources::Instantiate(path, Layer());
        return object ? object->GetComponent<Screen>() : nullptr;
    }

    // The texts of the toasts on the layer now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (platform::Transform* child : Layer()->children())
            if (auto* toast = child->gameObject().GetComponent<Notification>())
                if (toast->alive() && toast->textNotifice) texts.push_back(toast->textNotifice->text);
        return texts;
    }

    static bool Active(const platform::Ref<platform::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // The stored progress, read into a fresh state as the next start would read it.
    static void ReadStoreAsAfterRestart() {
        GameManager::ResetToDefaults();
        DataController::Clear();
        SaveGameController::LoadGame();
    }
};

}  // namespace screens_test
