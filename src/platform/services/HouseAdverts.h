#pragma once
// The desktop's advertising service: house adverts for the game itself (HouseAdvertPanel). An
// advert is ready whenever none is showing, unless the service is told to fail (`--fail
// adverts`: never ready). When the player closes an advert, its completion is reported from a
// worker thread, as an advert SDK reports from its own: the game's handlers must hand it to the
// main thread, and this is what tests that path for real.
#include "platform/scene/Object.h"
#include "platform/services/AdvertService.h"

#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class HouseAdvertPanel;
enum class HouseAdvertKind;
enum class HouseAdvertOutcome;

class HouseAdverts : public AdvertService {
public:
    HouseAdverts() = default;
    ~HouseAdverts() override;

    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedReady() const override;
    void ShowRewarded() override;

    bool Showing() const { return panel_.alive(); }
    // Waits until the last report has been handed to the handlers (tests).
    void WaitForReports();

private:
    void Show(HouseAdvertKind kind);
    void ReportFromWorker(HouseAdvertKind kind, HouseAdvertOutcome outcome);

    Ref<HouseAdvertPanel> panel_;
    std::mutex workerLock_;
    std::thread worker_;
    std::shared_ptr<HouseAdverts*> self_ = std::make_shared<HouseAdverts*>(this);
};

}  // namespace platform
