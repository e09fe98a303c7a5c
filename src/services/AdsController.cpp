/*
 * Registers for the service's advert events and turns each into a queued call of the stored
 * callback. Service events pass true; a show request that cannot be met takes the same route
 * through EventAd with false. Both kinds of advert share one callback slot. AfterWin and AfterLoss
 * keep the counts and ask for interstitials without a callback.
 */
#include "services/AdsController.h"

#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "services/App.h"
#include "services/MainThreadDispatcher.h"
#include "services/RateController.h"

using platform::MobileServices;

void AdsController::Init(platform::Transform* parent) {
    App::Ad = this;
    if (parent) transform().SetParent(parent, false);
}

void AdsController::Awake() { self_ = platform::Ref<AdsController>(this); }

// The handlers run on the service's thread and only queue the outcome; `self_` is set once in
// Awake, so copying it there is safe, and the queued action checks that the controller still lives.
void AdsController::OnEnable() {
    auto& adverts = MobileServices::Adverts();
    interstitialToken_ = adverts.interstitialCompleted.Add([this] { EventAd(AdCompleteType::InterstitialAdCompleted, true); });
    rewardedToken_ = adverts.rewardedCompleted.Add([this] { EventAd(AdCompleteType::RewardedAdCompleted, true); });
    // A skip also arrives with isComplete true, so a callback has to look at the type to tell it
    // from a finished rewarded advert.
    skippedToken_ = adverts.rewardedSkipped.Add([this] { EventAd(AdCompleteType::RewardedAdSkipped, true); });
}

void AdsController::OnDisable() {
    if (!MobileServices::IsInitialized()) return;  // the layer went first (shutdown): nothing is registered
    auto& adverts = MobileServices::Adverts();
    adverts.interstitialCompleted.Remove(interstitialToken_);
    adverts.rewardedCompleted.Remove(rewardedToken_);
    adverts.rewardedSkipped.Remove(skippedToken_);
}

bool AdsController::HasNetworkConnection() {
    return platform::Device::InternetReachability() != platform::NetworkReachability::NotReachable;
}

void AdsController::ShowInterstitialAd(OnCompleteShowAd onCompleteShowAd) {
    // Stored before the advert is requested, so the outcome finds it however soon it comes.
    // Passing nullptr empties the slot, and Deliver then calls nothing.
    _onCompleteShowAd = std::move(onCompleteShowAd);
    auto& adverts = MobileServices::Adverts();
    if (HasNetworkConnection() && adverts.IsInterstitialReady()) adverts.ShowInterstitial();
    else EventAd(AdCompleteType::InterstitialAdCompleted, false);
}

void AdsController::ShowRewardedAd(OnCompleteShowAd onCompleteShowAd) {
    _onCompleteShowAd = std::move(onCompleteShowAd);
    auto& adverts = MobileServices::Adverts();
    if (HasNetworkConnection() && adverts.IsRewardedReady()) adverts.ShowRewarded();
    else EventAd(AdCompleteType::RewardedAdCompleted, false);
}

bool AdsController::IsRewardedAdReady() const { return MobileServices::Adverts().IsRewardedReady(); }

void AdsController::EventAd(AdCompleteType type, bool isComplete) {
    MainThreadDispatcher::Enqueue([self = self_, type, isComplete] {
        if (AdsController* ads = self.get()) ads->Deliver(type, isComplete);
    });
}

void AdsController::Deliver(AdCompleteType type, bool isComplete) {
    // Taken out first: the callback may show the next advert and store a new one.
    OnCompleteShowAd callback = std::move(_onCompleteShowAd);
    // A moved-from std::function has an unspecified value; clearing it ensures a second event does
    // not call the old callback again.
    _onCompleteShowAd = nullptr;
    if (callback) callback(type, isComplete);
}

bool AdsController::AfterWin() {
    ++TimesLevelCompleteToShowInterstitialAd;
    // A due rating prompt takes the place of the advert at this count; the advert is not postponed
    // to the next win.
    if (App::Rate && App::Rate->IsPromptDue(TimesLevelCompleteToShowInterstitialAd)) {
        App::Rate->ShowPrompt();
        return false;
    }
    // Counting from 2, the first win makes 3 and shows nothing, and the second makes 4 and asks
    // for an advert.
    if (TimesLevelCompleteToShowInterstitialAd % 2 != 0) return false;
    ShowInterstitialAd(nullptr);
    return true;
}

bool AdsController::AfterLoss() {
    ++TimesLevelFailureToShowInterstitialAd;
    // Counting from 3, losses make 4, 5 and 6, so the third loss is the first to ask.
    if (TimesLevelFailureToShowInterstitialAd % 3 != 0) return false;
    ShowInterstitialAd(nullptr);
    return true;
}

void AdsController::OnDestroy() {
    // The comparison keeps an older controller's destruction from clearing a newer one that has
    // since registered itself.
    if (App::Ad == this) App::Ad = nullptr;
}
