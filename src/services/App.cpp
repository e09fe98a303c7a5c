#include "services/App.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/util/Log.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/IapController.h"
#include "services/MainThreadDispatcher.h"
#include "services/RateController.h"
#include "services/SocialNetController.h"

void App::Init() {
    App* app = Instance();
    if (!app) return;  // the app is quitting; Instance() has said so
    if (app->initialized_) return;
    app->initialized_ = true;
    platform::Transform* parent = &app->transform();

    // 1. The mobile-services layer (adverts, purchases, store review, alerts).
    if (!platform::MobileServices::IsInitialized()) platform::MobileServices::Initialize();

    // 2. The five services, in this order, each its single instance as a child of App's object.
    if (auto* ads = AdsController::Instance()) ads->Init(parent);
    if (auto* iap = IapController::Instance()) iap->Init(parent);
    if (auto* rate = RateController::Instance()) rate->Init(parent);
    if (auto* stats = AnalyticsController::Instance()) stats->Init(parent);
    if (auto* social = SocialNetController::Instance()) social->Init(parent);

    // 3. The main-thread dispatcher that carries the services' reports from other threads.
    MainThreadDispatcher::Init(parent);

    bool online = platform::Device::InternetReachability() != platform::NetworkReachability::NotReachable;
    platform::Log::Info("services started: purchases {}, adverts {}, network {}",
                        platform::MobileServices::Purchases().IsInitialized() ? "ready" : "not initialised",
                        platform::MobileServices::Adverts().IsInterstitialReady() ? "ready" : "none ready",
                        online ? "reachable" : "not reachable");
}

bool App::Initialized() { return HasInstance() && Instance()->initialized_; }
