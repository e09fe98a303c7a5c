/*
 * Shows one house advert at a time and raises the matching event from a worker thread when it
 * ends. The panel's callback reaches the service through a weak reference to self_, so an advert
 * that outlives the service reports nothing. workerLock_ guards the single worker_ slot.
 */
#include "platform/services/HouseAdverts.h"

#include "platform/services/HouseAdvertPanel.h"
#include "platform/services/ServiceSwitches.h"
#include "platform/util/Log.h"

namespace platform {

HouseAdverts::~HouseAdverts() {
    *self_ = nullptr;
    // The worker raises events that are members of this object, so it must finish before they are
    // destroyed.
    WaitForReports();
    if (HouseAdvertPanel* panel = panel_.get()) panel->Close();
}

bool HouseAdverts::IsInterstitialReady() const { return !ServiceSwitches::Failures().adverts && !panel_; }

bool HouseAdverts::IsRewardedReady() const { return IsInterstitialReady(); }

void HouseAdverts::ShowInterstitial() { Show(HouseAdvertKind::Interstitial); }

void HouseAdverts::ShowRewarded() { Show(HouseAdvertKind::Rewarded); }

void HouseAdverts::Show(HouseAdvertKind kind) {
    if (!IsInterstitialReady()) {
        Log::Warning("house adverts: no advert is ready{}", panel_ ? " (one is showing)" : "");
        return;
    }
    std::weak_ptr<HouseAdverts*> self = self_;
    panel_ = HouseAdvertPanel::Open(kind, [self, kind](HouseAdvertOutcome outcome) {
        if (auto adverts = self.lock(); adverts && *adverts) (*adverts)->ReportFromWorker(kind, outcome);
    });
}

void HouseAdverts::ReportFromWorker(HouseAdvertKind kind, HouseAdvertOutcome outcome) {
    std::lock_guard lock(workerLock_);
    // Assigning to a std::thread that is still joinable would end the program.
    if (worker_.joinable()) worker_.join();  // the previous report is long done
    worker_ = std::thread([this, kind, outcome] {
        // An interstitial counts as completed whatever the outcome; only a rewarded advert tells
        // closing from skipping.
        if (kind == HouseAdvertKind::Interstitial) interstitialCompleted.Raise();
        else if (outcome == HouseAdvertOutcome::Closed) rewardedCompleted.Raise();
        else rewardedSkipped.Raise();
    });
}

void HouseAdverts::WaitForReports() {
    std::lock_guard lock(workerLock_);
    if (worker_.joinable()) worker_.join();
}

}  // namespace platform
