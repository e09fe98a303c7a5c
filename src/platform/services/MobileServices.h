#pragma once
// The platform's service layer: purchases, adverts, the store-review request and the native
// alert (the mobile-services layer proper), and beside them analytics and the social SDK, each
// behind its interface. A phone build installs its stores' SDKs here; the desktop build installs
// its own working stand-ins (a test store, house adverts, a rating dialog, a local analytics log,
// a stand-in social SDK, message boxes) on Initialize.
//
// The layer lives as long as the engine that was current at Initialize: it is shut down (worker
// threads joined, implementations freed) when that engine goes away, so every test starts afresh.
// Every accessor may be called before Initialize: it then initialises the desktop layer.
#include "platform/services/AdvertService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/PurchaseService.h"
#include "platform/services/ServiceConfig.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StoreReview.h"

#include <memory>

namespace platform {

struct ServiceBackends {
    std::unique_ptr<PurchaseService> purchases;
    std::unique_ptr<AdvertService> adverts;
    std::unique_ptr<StoreReview> review;
    std::unique_ptr<NativeAlert> alert;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<SocialSdk> social;
};

class MobileServices {
public:
    static bool IsInitialized();
    // Installs the desktop implementations with the configuration file (once; later calls do
    // nothing). Must run on the main thread with an engine current.
    static void Initialize();
    // Installs other implementations (a phone build, a test); a slot left empty gets the desktop one.
    static void Install(ServiceBackends backends, ServiceConfig config = ServiceConfig::Load(ServiceConfig::DefaultPath()));
    // Joins the worker threads and frees every implementation.
    static void Shutdown();

    static PurchaseService& Purchases();
    static AdvertService& Adverts();
    static StoreReview& Review();
    static NativeAlert& Alert();
    static AnalyticsService& Analytics();
    static SocialSdk& Social();
    static const ServiceConfig& Config();
};

}  // namespace platform
