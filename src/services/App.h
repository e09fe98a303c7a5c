#pragma once
// The object that starts the platform services (adverts, purchases, the rating prompt, analytics,
// the social network) and keeps them for the whole process. Other modules reach a service through
// App's class-wide fields; each field is null until its service has been started, so callers check
// it (headless runs, tests and scenes loaded directly start without them).
//
// One persistent instance, created on demand by Init. The start-up scene's save controller runs
// Init once, when it first becomes active.
#include "platform/scene/Persistent.h"

class AdsController;
class IapController;
class RateController;
class AnalyticsController;
class SocialNetController;

class App : public platform::Persistent<App> {
public:
    static inline AdsController* Ad = nullptr;
    static inline IapController* Iap = nullptr;
    static inline RateController* Rate = nullptr;
    static inline AnalyticsController* Stats = nullptr;
    static inline SocialNetController* SocialNet = nullptr;

    // Starts the services in their fixed order, each as a child of App's object. Calling it again
    // starts nothing twice.
    static void Init();
    // True once Init has run in this engine.
    static bool Initialized();

private:
    bool initialized_ = false;
};
