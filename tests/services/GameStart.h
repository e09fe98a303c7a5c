#pragma once
// What the scenario tests of the game's first scenes share: a fresh game state, a store in memory
// (or a given file), the shipped texts, the null audio device with short silent clips under the
// synthesiser's names, and a harness that presses buttons by name and steps until a scene is on,
// with a watchdog on the frame count.
#include "core/DataController.h"
#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/app/Harness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/device/Device.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/util/Log.h"
#include "services/StartupScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_start {

constexpr float kEffectSeconds = 0.25f;
constexpr int kWatchdogFrames = 600;  // ten seconds of frames: every scene change takes a handful

// Silent stand-ins for every clip the synthesiser makes, registered once per process (real
// rendering would cost seconds per test binary and says nothing here).
inline void EnsureClips() {
    auto add = [](std::string_view name, float seconds) {
        if (platform::AudioClip::IsRegistered(name)) return;
        size_t frames = static_cast<size_t>(seconds * platform::Synth::kSampleRate);
        platform::AudioClip::Register(platform::AudioClip(std::string(name), platform::Synth::kSampleRate,
                                                          platform::Synth::kChannels,
                                                          std::vector<int16_t>(frames * platform::Synth::kChannels)));
    };
    for (std::string_view name : platform::Synth::EffectNames()) add(name, kEffectSeconds);
    for (std::string_view name : platform::Synth::MusicNames()) add(name, 1.f);
}

// Every field back to a fresh install's, in memory and in the (memory) store.
inline void FreshInstall() {
    GameManager::ResetToDefaults();
    DataController::Clear();
    platform::PlayerPrefs::UseMemory();
}

// Saves the state `fill` sets up as the stored progress, then puts memory back to a fresh
// install's, so that only the start-up's loading can bring it back.
template <class Fill> void StoreProgress(Fill fill) {
    fill();
    SaveGameController::SaveGame();
    GameManager::ResetToDefaults();
    DataController::Clear();
}

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        FreshInstall();
        platform::Localization::LoadFrom(std::filesystem::path(HEROCHAIN_ASSETS_DIR) / "i18n");
        platform::Device::Override({.systemLanguage = "English"});
        platform::AudioDevice::Init(true);
        EnsureClips();
        harness = std::make_unique<platform::Harness>();
    }
    void TearDown() override {
        harness.reset();
        SaveGameController::onFirstActive = nullptr;
        platform::AudioDevice::Shutdown();
        platform::Device::ResetOverrides();
        platform::PlayerPrefs::Close();
        GameManager::ResetToDefaults();
        DataController::Clear();
        platform::Time::timeScale = 1.f;
        platform::Log::StopCapture();
        platform::Log::SetQuiet(false);
    }

    std::string Scene() const { return platform::SceneManager::ActiveSceneName(); }

    bool Click(const std::string& name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
        return button && button->ScriptClick();
    }

    bool StepUntilScene(const std::string& name) {
        bool reached = harness->StepUntil([&] { return Scene() == name; }, kWatchdogFrames);
        if (!reached) {
            std::string lines;
            for (const auto& line : platform::Log::Captured()) lines += line + "\n";
            ADD_FAILURE() << "still in '" << Scene() << "' after " << kWatchdogFrames << " frames, not in '" << name
                          << "'; the log:\n"
                          << lines;
        }
        return reached;
    }

    // The start-up scene built and through its first frame: the title screen waits for the press.
    void OpenTitle() {
        ASSERT_TRUE(harness->LoadScene(StartupScene::kName));
        harness->Step();
    }

    std::unique_ptr<platform::Harness> harness;
};

}  // namespace game_start
