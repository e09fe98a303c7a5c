#include "services/ServicesScene.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Pause.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/App.h"
#include "services/IapController.h"
#include "services/RateController.h"

#include <fmt/format.h>

namespace ui = platform::ui;

namespace {

const bool registered = [] {
    platform::SceneManager::Register(ServicesScene::kSceneName, &ServicesScene::Build);
    return true;
}();

std::string AdvertOutcome(AdCompleteType type, bool complete) {
    const char* kind = type == AdCompleteType::InterstitialAdCompleted ? "interstitial"
                       : type == AdCompleteType::RewardedAdCompleted   ? "rewarded"
                                                                       : "rewarded skipped";
    return fmt::format("{} {}", kind, complete ? "completed" : "not shown");
}

}  // namespace

void ServicesScene::Build() {
    platform::Pause::ReleaseAll();
    App::Init();
    platform::Canvas* canvas = ui::MakeCanvas("Canvas");
    platform::Transform& root = canvas->transform();
    auto* background = ui::MakeImage(root, "Background", "UI/TitleBackground", {}, {});
    background->gameObject().GetComponent<platform::RectTransform>()->SetStretch();
    background->raycastTarget = false;
    auto* bench = canvas->AddComponent<ServicesScene>();
    ui::MakeText(root, "Title", "Services", {0.f, 760.f}, {900.f, 140.f}, 80.f, false);
    bench->status = ui::MakeText(root, "Status", "", {0.f, 600.f}, {1040.f, 180.f}, 38.f, false);

    struct Entry {
        const char* name;
        void (ServicesScene::*handler)();
        const char* label;
    };
    const Entry entries[] = {
        {"OnclickBuyPack3", &ServicesScene::OnclickBuyPack3, "Buy Pack 3"},
        {"OnclickBuySupport", &ServicesScene::OnclickBuySupport, "Buy Support"},
        {"OnclickShowInterstitial", &ServicesScene::OnclickShowInterstitial, "Interstitial advert"},
        {"OnclickShowRewarded", &ServicesScene::OnclickShowRewarded, "Rewarded advert"},
        {"OnclickShowRating", &ServicesScene::OnclickShowRating, "Rating prompt"},
        {"OnclickClickSkill", &ServicesScene::OnclickClickSkill, "Send ClickSkill 3"},
    };
    float y = 380.f;
    for (const Entry& e : entries) {
        auto* button = ui::MakeButton(root, e.name, "UI/Button", {0.f, y}, {720.f, 150.f}, *bench, e.handler);
        ui::MakeText(button->transform(), "Label", e.label, {0.f, 0.f}, {680.f, 130.f}, 52.f, false);
        y -= 185.f;
    }
}

void ServicesScene::OnclickBuyPack3() {
    if (App::Iap) App::Iap->Buy("Pack 3");
}

void ServicesScene::OnclickBuySupport() {
    if (App::Iap) App::Iap->Buy("Support");
}

void ServicesScene::OnclickShowInterstitial() {
    if (!App::Ad) return;
    platform::Ref<ServicesScene> self(this);
    App::Ad->ShowInterstitialAd([self](AdCompleteType type, bool complete) {
        if (ServicesScene* bench = self.get()) bench->lastAdvert_ = AdvertOutcome(type, complete);
    });
}

void ServicesScene::OnclickShowRewarded() {
    if (!App::Ad) return;
    platform::Ref<ServicesScene> self(this);
    App::Ad->ShowRewardedAd([self](AdCompleteType type, bool complete) {
        if (ServicesScene* bench = self.get()) bench->lastAdvert_ = AdvertOutcome(type, complete);
    });
}

void ServicesScene::OnclickShowRating() {
    if (App::Rate) App::Rate->ShowPrompt();
}

void ServicesScene::OnclickClickSkill() { AnalyticsController::ClickSkill(3); }

void ServicesScene::Update() {
    std::string line = fmt::format("coins {} · gems {} · big coins {} · rated {}\nlast advert: {}", GameManager::totalCoin,
                                   GameManager::totalGem, GameManager::unlockCoinBig, GameManager::key_rate, lastAdvert_);
    if (line == shown_) return;
    shown_ = line;
    if (platform::Text* text = status.get()) text->SetText(line);
}
