#pragma once
// The "Services" scene: a development bench for the purchase, advert, rating and analytics
// services until the shop and the result screens use them. Buttons buy "Pack 3" and "Support",
// show an interstitial and a rewarded advert, ask for a rating and send "ClickSkill"; a line
// shows the coins, gems, the rating flag and the last advert outcome. Its labels are
// developer-facing, like the Gallery's. `--scene Services` (the stored progress is loaded first).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

namespace platform {
class Text;
}

class ServicesScene : public platform::Component {
public:
    static constexpr const char* kSceneName = "Services";
    static void Build();

    void OnclickBuyPack3();
    void OnclickBuySupport();
    void OnclickShowInterstitial();
    void OnclickShowRewarded();
    void OnclickShowRating();
    void OnclickClickSkill();

    void Update() override;

    platform::Ref<platform::Text> status;

private:
    std::string lastAdvert_ = "none";
    std::string shown_;
};
