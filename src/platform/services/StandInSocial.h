#pragma once
// The desktop's social SDK: a stand-in that initialises asynchronously (on a worker thread, as the
// real SDK completes on its own schedule) and reports the app's activation to the local analytics
// log. `--fail social` makes its initialisation fail. It has no screens of its own, so it never
// hides the game; ShowOwnScreen plays that part for tests.
#include "platform/services/AnalyticsLog.h"
#include "platform/services/SocialSdk.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class StandInSocial : public SocialSdk {
public:
    explicit StandInSocial(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    ~StandInSocial() override { WaitForInit(); }

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideGame) override;
    void ActivateApp() override;

    // Calls the hide/show callback as the SDK's own screens would (false: the game is hidden).
    void ShowOwnScreen(bool ownScreenShown);
    void WaitForInit();

private:
    std::shared_ptr<AnalyticsLog> log_;
    std::atomic<bool> initialized_ = false;
    std::function<void(bool)> onHideGame_;
    std::mutex workerLock_;
    std::thread worker_;
};

}  // namespace platform
