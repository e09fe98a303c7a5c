#pragma once
// The advertising service: interstitial and rewarded adverts, whether one is ready, and
// notifications when one ends. The notifications may arrive on any thread (advert SDKs report
// from their own); the game hands them to its main-thread queue. The desktop build has
// HouseAdverts, which really reports from a worker thread.
#include "platform/services/ServiceEvent.h"

namespace platform {

class AdvertService {
public:
    virtual ~AdvertService() = default;

    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded() = 0;

    ServiceEvent<> interstitialCompleted;
    ServiceEvent<> rewardedCompleted;
    ServiceEvent<> rewardedSkipped;
};

}  // namespace platform
