#pragma once
// The analytics service: a dependency check that runs in the background, the start of the
// service, and events with one integer parameter. Nothing is recorded before Start. The desktop
// build has LocalAnalytics (a JSON-lines file in the data folder, sent nowhere).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };

std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    // The service's standard parameter for the id of an item.
    static constexpr const char* kParameterItemId = "item_id";

    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs, in the background; `done` runs once,
    // on a worker thread, with the outcome.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Starts the service (its default app instance). Only after a check that reported Available.
    virtual void Start() = 0;
    virtual bool Started() const = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;
};

}  // namespace platform
