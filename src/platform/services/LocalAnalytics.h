#pragma once
// The desktop's analytics service: events go to the local analytics log (AnalyticsLog), never
// over the network. Its dependency check, run on a worker thread, is that the log can be written;
// `--fail analytics` makes it report a missing dependency.
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsService.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class LocalAnalytics : public AnalyticsService {
public:
    explicit LocalAnalytics(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    ~LocalAnalytics() override { WaitForCheck(); }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void Start() override;
    bool Started() const override { return started_; }
    // Before Start the event is not recorded (logged once).
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;

    void WaitForCheck();

private:
    std::shared_ptr<AnalyticsLog> log_;
    std::atomic<bool> started_ = false;
    std::mutex workerLock_;
    std::thread worker_;
};

}  // namespace platform
