#pragma once
// The house advert: a full-screen picture about the game's own shop (interstitial) or heroes
// (rewarded), with text of ours. It halts the game while it shows and can be closed after
// kCloseAfter seconds of real time (the game's time is halted meanwhile); a rewarded advert can
// also be skipped at once, without its reward.
#include "platform/services/ServicePanel.h"

#include <functional>

namespace platform {

class Button;
class Text;

enum class HouseAdvertKind { Interstitial, Rewarded };
enum class HouseAdvertOutcome { Closed, Skipped };

class HouseAdvertPanel : public ServicePanel {
public:
    static constexpr float kCloseAfter = 3.f;

    static HouseAdvertPanel* Open(HouseAdvertKind kind, std::function<void(HouseAdvertOutcome)> onEnd);

    void OnclickCloseAdvert();
    void OnclickSkipAdvert();
    bool closable() const { return shownFor_ >= kCloseAfter; }

    void Update() override;

private:
    void Build();
    void End(HouseAdvertOutcome outcome);

    HouseAdvertKind kind_ = HouseAdvertKind::Interstitial;
    std::function<void(HouseAdvertOutcome)> onEnd_;
    float shownFor_ = 0.f;
    int shownCountdown_ = -1;
    Ref<Button> close_;
    Ref<Text> closeLabel_;
};

}  // namespace platform
