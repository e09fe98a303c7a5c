/*
 * Imitates an asynchronous SDK start with a worker thread; its handle and the hide callback are
 * guarded by workerLock_. Init runs the completion callback on that worker even when the start is
 * told to fail, so the receiver has to ask IsInitialized for the result.
 */
#include "platform/services/StandInSocial.h"

#include "platform/services/ServiceSwitches.h"
#include "platform/util/Log.h"

namespace platform {

void StandInSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    bool fail = ServiceSwitches::Failures().social;
    std::lock_guard lock(workerLock_);
    onHideGame_ = std::move(onHideGame);
    // Assigning to a std::thread that is still joinable ends the program, so an earlier start is
    // waited for first.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, fail, done = std::move(onInitComplete)] {
        if (!fail) initialized_ = true;
        if (done) done();
    });
}

void StandInSocial::ActivateApp() {
    if (!initialized_) {
        Log::Warning("social: the app's activation is not reported; the SDK is not initialised");
        return;
    }
    log_->Append({{"event", "activate_app"}, {"source", "social"}});
}

void StandInSocial::ShowOwnScreen(bool ownScreenShown) {
    std::function<void(bool)> callback;
    {
        std::lock_guard lock(workerLock_);
        // Copied so that the lock is released before the callback runs.
        callback = onHideGame_;
    }
    if (callback) callback(!ownScreenShown);
}

void StandInSocial::WaitForInit() {
    std::lock_guard lock(workerLock_);
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform
