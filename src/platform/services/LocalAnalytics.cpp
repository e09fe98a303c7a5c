/*
 * Checks on a worker thread whether the log can be written, and appends events to it once started.
 * The atomic started_ gates LogEvent, while workerLock_ guards the one worker slot.
 */
#include "platform/services/LocalAnalytics.h"

#include "platform/services/ServiceSwitches.h"
#include "platform/util/Log.h"

namespace platform {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Read on the calling thread and copied into the worker.
    bool fail = ServiceSwitches::Failures().analytics;
    std::lock_guard lock(workerLock_);
    // A second check waits here until the first, including its callback, has returned.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([log = log_, fail, done = std::move(done)] {
        // The forced failure comes first, so the log file is not even opened then.
        DependencyStatus status = fail ? DependencyStatus::UnavailableMissing
                                  : log->Writable() ? DependencyStatus::Available
                                                    : DependencyStatus::UnavailablePermission;
        if (done) done(status);
    });
}

void LocalAnalytics::Start() {
    // exchange returns the old value, so of several simultaneous calls only one writes the start
    // record.
    if (started_.exchange(true)) return;
    log_->Append({{"event", "analytics_started"}});
    Log::Info("analytics: recording locally in {}", log_->file().string());
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
    if (!started_) {
        Log::WarningOnce("analytics-not-started", fmt::format("analytics is not started; the event '{}' is not recorded", name));
        return;
    }
    // Event "buy" with parameter "item_id" and value 7 is stored as
    // {"event":"buy","params":{"item_id":7}} plus the time.
    log_->Append({{"event", name}, {"params", {{parameter, value}}}});
}

void LocalAnalytics::WaitForCheck() {
    std::lock_guard lock(workerLock_);
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform
