/*
 * Keeps the single set of service implementations and hands them out by reference. Each accessor
 * calls Initialize first, so the first use builds the set; Install replaces it and Shutdown
 * empties it. References obtained earlier are therefore good only until the next Install or
 * Shutdown. Nothing here takes a lock, so these calls must not overlap across threads.
 */
#include "platform/services/MobileServices.h"

#include "platform/scene/Engine.h"
#include "platform/services/DesktopAlert.h"
#include "platform/services/HouseAdverts.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/RatingDialog.h"
#include "platform/services/StandInSocial.h"
#include "platform/services/TestStore.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

struct Layer {
    ServiceBackends backends;
    ServiceConfig config;
    bool initialized = false;
};

Layer& Current() {
    static Layer layer;
    return layer;
}

}  // namespace

bool MobileServices::IsInitialized() { return Current().initialized; }

void MobileServices::Initialize() {
    // Without this test every accessor call would rebuild the set and invalidate the references
    // already handed out.
    if (IsInitialized()) return;
    // Empty backends leave every slot to the desktop, and the default argument loads the
    // configuration.
    Install({});
}

void MobileServices::Install(ServiceBackends backends, ServiceConfig config) {
    // The old set is gone, its threads joined, before any desktop replacement is built.
    Shutdown();
    Layer& layer = Current();
    // Stored first, because the test store and the rating dialog are built from the layer's own
    // configuration.
    layer.config = std::move(config);
    if (!backends.purchases) backends.purchases = std::make_unique<TestStore>(layer.config.products);
    if (!backends.adverts) backends.adverts = std::make_unique<HouseAdverts>();
    if (!backends.review) backends.review = std::make_unique<RatingDialog>(layer.config.rating.supportEmail);
    if (!backends.alert) backends.alert = std::make_unique<DesktopAlert>();
    // One log for analytics and social, so both write under the same mutex.
    auto log = std::make_shared<AnalyticsLog>(AnalyticsLog::DefaultPath());
    if (!backends.analytics) backends.analytics = std::make_unique<LocalAnalytics>(log);
    if (!backends.social) backends.social = std::make_unique<StandInSocial>(log);
    layer.backends = std::move(backends);
    layer.initialized = true;
    // Repeated installs add repeated teardowns; a Shutdown of an empty layer only resets null
    // pointers.
    if (Engine::HasCurrent()) Engine::Current().AddTeardown([] { Shutdown(); });
}

void MobileServices::Shutdown() {
    Layer& layer = Current();
    // The implementations join their worker threads as they go; adverts first, since their
    // threads are the ones that may still be reporting.
    layer.backends.adverts.reset();
    layer.backends.social.reset();
    layer.backends.analytics.reset();
    // Frees the remaining services and clears initialized, so the next accessor builds a new set.
    layer = Layer{};
}

PurchaseService& MobileServices::Purchases() {
    Initialize();
    return *Current().backends.purchases;
}
AdvertService& MobileServices::Adverts() {
    Initialize();
    return *Current().backends.adverts;
}
StoreReview& MobileServices::Review() {
    Initialize();
    return *Current().backends.review;
}
NativeAlert& MobileServices::Alert() {
    Initialize();
    return *Current().backends.alert;
}
AnalyticsService& MobileServices::Analytics() {
    Initialize();
    return *Current().backends.analytics;
}
SocialSdk& MobileServices::Social() {
    Initialize();
    return *Current().backends.social;
}
const ServiceConfig& MobileServices::Config() {
    Initialize();
    return Current().config;
}

}  // namespace platform
