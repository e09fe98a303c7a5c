#pragma once
// Starts the analytics service (platform::AnalyticsService) and sends the game's one event,
// "ClickSkill". The dependency check runs in the background and reports on its own thread; the
// outcome is handed to the main thread (MainThreadDispatcher) before anything acts on it. A
// failed check is logged and the game runs on without analytics. Reached as App::Stats.
#include "platform/scene/Persistent.h"

#include <string_view>

namespace platform {
class Transform;
enum class DependencyStatus;
}  // namespace platform

class AnalyticsController : public platform::Persistent<AnalyticsController> {
public:
    static constexpr std::string_view kClickSkill = "ClickSkill";

    // Stores itself as App::Stats and becomes a child of parent.
    void Init(platform::Transform* parent);
    // When it first becomes active: starts the service.
    void Start() override;

    // The shop's report of a support upgrade bought, with its index (0 to 6).
    static void ClickSkill(int itemIndex);
    // What the check reported, on the main thread: starts the service or logs why not.
    static void OnDependencies(platform::DependencyStatus status);

    // Clears App::Stats when it names this one.
    void OnDestroy() override;
};
