#include "services/App.h"

#include "platform/util/Log.h"

void App::Init() {
    App* app = Instance();
    if (!app) return;  // the app is quitting; Instance() has said so
    if (app->initialized_) return;
    app->initialized_ = true;

    // 1. The mobile-services layer (adverts, purchases, store review), when it is not initialised
    //    yet. It does not exist yet: it comes with the purchase and advert services.

    // 2. The five services, in this order, each taking its single instance and calling
    //    Init(&app->transform()), which stores it in its field (Ad, Iap, Rate, Stats, SocialNet)
    //    and makes its object a child of App's:
    //      AdsController, IapController, RateController, AnalyticsController, SocialNetController.
    //    None of them is built yet; their fields stay null until they are.

    // 3. The main-thread dispatcher (advert notifications from other threads), parented to App's
    //    object, once it exists.

    platform::Log::Info("services started (adverts, purchases, rating, analytics and social are not built yet)");
}

bool App::Initialized() { return HasInstance() && Instance()->initialized_; }
