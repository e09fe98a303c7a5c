/*
 * Ties the analytics service to a scene object's life: Init publishes the instance, Start requests
 * the dependency check, and the result travels through the dispatcher to OnDependencies, which
 * acts on it.
 */
#include "services/AnalyticsController.h"

#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/util/Log.h"
#include "services/App.h"
#include "services/MainThreadDispatcher.h"

using platform::DependencyStatus;
using platform::MobileServices;

void AnalyticsController::Init(platform::Transform* parent) {
    App::Stats = this;
    if (parent) transform().SetParent(parent, false);
}

void AnalyticsController::Start() {
    MobileServices::Analytics().CheckAndFixDependenciesAsync([](DependencyStatus status) {
        // The lambda holds just the status, by value, and the handler is static, so a late result
        // needs no live controller.
        MainThreadDispatcher::Enqueue([status] { OnDependencies(status); });
    });
}

void AnalyticsController::OnDependencies(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        MobileServices::Analytics().Start();
        return;
    }
    platform::Log::Error("Could not resolve all analytics dependencies: {} (the game runs on without analytics)",
                         platform::DependencyStatusName(status));
}

void AnalyticsController::ClickSkill(int itemIndex) {
    MobileServices::Analytics().LogEvent(std::string(kClickSkill), platform::AnalyticsService::kParameterItemId, itemIndex);
}

void AnalyticsController::OnDestroy() {
    // The comparison keeps App::Stats intact when another instance has already taken the field
    // over.
    if (App::Stats == this) App::Stats = nullptr;
}
