#pragma once
// What the menu tests share: the game-start fixture (fresh state, memory store, shipped texts,
// silent clips, a harness), the menu scene opened on a state the test sets up first, and short
// ways to reach the menu, the pre-battle window and the toasts on screen.
#include "services/GameStart.h"

#include "core/CSVReader.h"
#include "core/LoadDataStartGame.h"
#include "menus/MainController.h"
#include "menus/Notification.h"
#include "menus/WindowStage.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace menu_test {

class MenuTest : public game_start::GameStartTest {
protected:
    void SetUp() override {
        GameStartTest::SetUp();
        platform::Device::Override({.systemLanguage = "English", .recordUrlsOnly = true});
        ASSERT_TRUE(LoadDataStartGame::PrepareWithoutStartupScene());
        GameManager::tutorial = GameManager::kTutorialDone;
    }

    // The menu scene, through its first frames (its start and the first panel's).
    void OpenMenu() {
        ASSERT_TRUE(harness->LoadScene("Main"));
        harness->Step(3);
    }

    static MainController* Menu() { return platform::Engine::Current().FindObjectOfType<MainController>(); }
    static WindowStage* Window() { return platform::Engine::Current().FindObjectOfType<WindowStage>(); }

    // The names of the objects on a layer of the menu.
    static std::vector<std::string> Children(const platform::Ref<platform::GameObject>& layer) {
        std::vector<std::string> names;
        if (!layer) return names;
        for (platform::Transform* child : layer->transform().children())
            if (child->gameObject().alive()) names.push_back(child->gameObject().name);
        return names;
    }

    // The texts of the toasts on the menu's high layer now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        MainController* menu = Menu();
        if (!menu || !menu->pointHigh) return texts;
        for (platform::Transform* child : menu->pointHigh->transform().children())
            if (auto* toast = child->gameObject().GetComponent<Notification>())
                if (toast->alive() && toast->textNotifice) texts.push_back(toast->textNotifice->text);
        return texts;
    }

    // The pre-battle window opened from the fight tab.
    WindowStage* OpenWindow() {
        OpenMenu();
        Menu()->OnclickFight();
        harness->Step(2);
        return Window();
    }
};

}  // namespace menu_test
