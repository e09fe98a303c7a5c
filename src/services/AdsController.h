#pragma once
// The game's side of the advertising service (platform::AdvertService): shows interstitial and
// rewarded adverts and hands each outcome to the caller's callback on the main thread, through
// the MainThreadDispatcher, whatever thread the service reported on. Reached as App::Ad.
//
// The two counters decide with the result screens how often an advert comes: they start at 2
// and 3 in every process and are never stored. AfterWin and AfterLoss are what the result screens
// call.
#include "platform/scene/Persistent.h"

#include <functional>

namespace platform {
class Transform;
}

enum class AdCompleteType { InterstitialAdCompleted = 0, RewardedAdCompleted = 1, RewardedAdSkipped = 2 };

class AdsController : public platform::Persistent<AdsController> {
public:
    using OnCompleteShowAd = std::function<void(AdCompleteType, bool isComplete)>;

    int TimesLevelCompleteToShowInterstitialAd = 2;
    int TimesLevelFailureToShowInterstitialAd = 3;

    // Stores itself as App::Ad and becomes a child of parent.
    void Init(platform::Transform* parent);

    // Shows an interstitial when the network is reachable and one is ready; otherwise reports
    // (InterstitialAdCompleted, false) at once, which reaches the callback on the next frame.
    // A callback replaces the one of an advert still showing.
    void ShowInterstitialAd(OnCompleteShowAd onCompleteShowAd);
    // The same with the rewarded advert; (RewardedAdCompleted, false) when none can be shown.
    void ShowRewardedAd(OnCompleteShowAd onCompleteShowAd);
    bool IsRewardedAdReady() const;
    static bool HasNetworkConnection();
    // Any thread: queues the call of the stored callback (then cleared) for the main thread.
    void EventAd(AdCompleteType type, bool isComplete);

    // After a stage is won: counts it and shows the rating prompt when it is due, else an
    // interstitial on every even count. True when an interstitial was asked for.
    bool AfterWin();
    // After a stage is lost: counts it and shows an interstitial on every third. True when one was asked for.
    bool AfterLoss();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Clears App::Ad when it names this one.
    void OnDestroy() override;

private:
    void Deliver(AdCompleteType type, bool isComplete);

    OnCompleteShowAd _onCompleteShowAd;
    platform::Ref<AdsController> self_;
    int interstitialToken_ = 0, rewardedToken_ = 0, skippedToken_ = 0;
};
