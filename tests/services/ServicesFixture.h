#pragma once
// What the tests of the game's services share: a fresh game state in a store file of its own (so a
// test can tell saved from merely set), the shipped texts, a data folder of its own for the
// analytics log, a device that records links instead of opening them and reports a network, a
// headless harness with App's services started (the desktop layer, whose alerts are panels), and
// helpers to press a panel's buttons by name and to wait for the services' worker threads.
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/app/Harness.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/services/ServiceSwitches.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "services/App.h"
#include "services/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

namespace fs = std::filesystem;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        GameManager::ResetToDefaults();
        DataController::Clear();
        EventManager::RemoveAllListeners();
        folder = fs::temp_directory_path() /
                 ("herochain-services-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        platform::Paths::SetDataDir(folder);
        OpenStore();
        platform::Localization::LoadFrom(fs::path(HEROCHAIN_ASSETS_DIR) / "i18n");
        platform::Localization::SetLanguage("English");
        platform::Device::Override({.systemLanguage = "English",
                                    .reachability = platform::NetworkReachability::ReachableViaLocalAreaNetwork,
                                    .recordUrlsOnly = true});
        platform::ServiceSwitches::SetFailures({});
        harness = std::make_unique<platform::Harness>();
    }
    void TearDown() override {
        harness.reset();  // the engine's teardown shuts the service layer down and joins its threads
        platform::ServiceSwitches::SetFailures({});
        platform::Device::ResetOverrides();
        platform::PlayerPrefs::Close();
        platform::Paths::SetDataDir({});
        EventManager::RemoveAllListeners();
        GameManager::ResetToDefaults();
        DataController::Clear();
        platform::Time::timeScale = 1.f;
        fs::remove_all(folder);
        platform::Log::StopCapture();
        platform::Log::SetQuiet(false);
    }

    fs::path StoreFile() const { return folder / "prefs.sqlite"; }
    void OpenStore() { ASSERT_TRUE(platform::PlayerPrefs::Open(StoreFile())); }
    // As after a crash: whatever was not saved is gone; the file is read afresh.
    void ReopenStore() {
        platform::PlayerPrefs::Close();
        OpenStore();
    }

    // App's services as the start-up starts them, through their first frame.
    void StartServices() {
        App::Init();
        harness->Step();
    }

    static platform::Button* FindButton(const std::string& name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
    static bool Click(const std::string& name) {
        platform::Button* button = FindButton(name);
        return button && button->ScriptClick();
    }
    static bool Showing(const std::string& name) { return platform::GameObject::Find(name) != nullptr; }
    static int CountObjects(const std::string& name) {
        int count = 0;
        for (platform::GameObject* o : platform::Engine::Current().AllObjects(false))
            if (o->name == name) ++count;
        return count;
    }
    // The text shown by the named element of the topmost alert.
    static std::string AlertText(const std::string& element) {
        platform::GameObject* alert = platform::GameObject::Find("AlertPanel");
        if (!alert) return {};
        for (platform::GameObject* o : platform::Engine::Current().AllObjects(false))
            if (o->name == element && o->transform().IsChildOf(&alert->transform()))
                if (auto* text = o->GetComponent<platform::Text>()) return text->Shown();
        return {};
    }

    // Steps frames until the condition holds, giving the services' worker threads real time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            harness->Step();
        }
        return condition();
    }

    std::vector<std::string> AnalyticsLines() const {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
    std::unique_ptr<platform::Harness> harness;
};

}  // namespace services_test
