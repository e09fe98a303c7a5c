/*
 * Shows a full-screen advert and reports how it ended. Open builds the widgets and puts the game
 * on hold; Update then counts real time and unlocks the close button once kCloseAfter is reached.
 * Both buttons lead to End, which lifts the hold, closes the panel and passes the outcome to the
 * callback given to Open.
 */
#include "platform/services/HouseAdvertPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Pause.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <cmath>

namespace platform {
namespace {

constexpr Color kBackdrop = Color::Hex(0x1d1233, 1.f);
constexpr Color kGold = Color::Hex(0xffd34d);

}  // namespace

HouseAdvertPanel* HouseAdvertPanel::Open(HouseAdvertKind kind, std::function<void(HouseAdvertOutcome)> onEnd) {
    auto* panel = OpenOverlay<HouseAdvertPanel>("HouseAdvertPanel", kPanelOrder, kBackdrop);
    // Set before Build, which chooses the picture, the texts and the skip button by it.
    panel->kind_ = kind;
    panel->onEnd_ = std::move(onEnd);
    panel->Build();
    Pause::Hold(PauseReason::Advert, panel);
    return panel;
}

void HouseAdvertPanel::Build() {
    bool rewarded = kind_ == HouseAdvertKind::Rewarded;
    Transform& content = Content();
    // The picture keeps its shape in the middle; the dim around it is the backdrop's colour.
    Image* art = ui::MakeImage(content, "Art", rewarded ? "Services/HouseAdvertHeroes" : "Services/HouseAdvertShop",
                               {0.f, 40.f}, {1080.f, 1300.f});
    art->preserveAspect = true;
    art->raycastTarget = false;
    // Between the close button's row and, for a rewarded advert, the skip button: on a short
    // (landscape) window the picture shrinks instead of running under them.
    art->gameObject().GetComponent<RectTransform>()->SetStretch(0.f, rewarded ? 270.f : 300.f, 0.f, 200.f);

    Text* tag = AddText(content, "AdvertTag", "UIText/Advert_Tag", {0.f, 0.f}, {560.f, 80.f}, 40.f);
    // Replaces the position given to AddText: the tag hangs from the top left corner, 40 in and 60
    // down, whatever the window's shape. The other texts and buttons are anchored to their edges
    // in the same way.
    tag->gameObject().GetComponent<RectTransform>()->SetAnchor({0.f, 1.f}, {40.f, -60.f}, {560.f, 80.f});
    tag->alignment = TextAlign::MiddleLeft;

    Text* title = AddText(content, "Headline", rewarded ? "UIText/Advert_HeroesTitle" : "UIText/Advert_ShopTitle",
                          {0.f, 0.f}, {1000.f, 150.f}, 68.f);
    title->gameObject().GetComponent<RectTransform>()->SetAnchor({0.5f, 1.f}, {0.f, -170.f}, {1000.f, 150.f});
    title->color = kGold;
    Text* line = AddText(content, "Line", rewarded ? "UIText/Advert_HeroesText" : "UIText/Advert_ShopText", {0.f, 0.f},
                         {940.f, 200.f}, 52.f);
    // Under the picture (an interstitial has no button there), or just above the skip button.
    line->gameObject().GetComponent<RectTransform>()->SetAnchor({0.5f, 0.f}, {0.f, rewarded ? 260.f : 90.f}, {940.f, 200.f});

    // Made without a caption, because its label is created separately and kept in closeLabel_ for
    // the countdown to rewrite.
    close_ = AddButton(content, "OnclickCloseAdvert", {0.f, 0.f}, {380.f, 140.f}, &HouseAdvertPanel::OnclickCloseAdvert, "",
                       48.f);
    close_->gameObject().GetComponent<RectTransform>()->SetAnchor({1.f, 1.f}, {-30.f, -30.f}, {380.f, 140.f});
    // Stays locked until Update sees the countdown reach 0.
    close_->interactable = false;
    closeLabel_ = ui::MakeText(close_->transform(), "Label", "UIText/Advert_CloseIn", {0.f, 0.f}, {340.f, 120.f}, 48.f);
    if (rewarded) {
        Button* skip = AddButton(content, "OnclickSkipAdvert", {0.f, 0.f}, {760.f, 150.f}, &HouseAdvertPanel::OnclickSkipAdvert,
                                 "UIText/Advert_Skip", 50.f);
        skip->gameObject().GetComponent<RectTransform>()->SetAnchor({0.5f, 0.f}, {0.f, 100.f}, {760.f, 150.f});
        if (Text* label = skip->gameObject().GetComponentInChildren<Text>()) label->shrinkToFit = true;  // one line
    }
    // Run once by hand so that the label already shows the full countdown when the panel first
    // appears.
    Update();
}

void HouseAdvertPanel::Update() {
    if (closed()) return;
    // The countdown is still -1 during the call from Build, so that pass adds no time. Unscaled
    // time is used because the scaled clock stands still while the game is on hold.
    if (shownCountdown_ >= 0) shownFor_ += Time::unscaledDeltaTime;
    // Rounded up, so the number shown reaches 0 only when closing is allowed: after 0.5 seconds
    // 2.5 remain and it shows 3, after 2.1 seconds it shows 1.
    int left = closable() ? 0 : static_cast<int>(std::ceil(kCloseAfter - shownFor_));
    // The label and button are touched only when the whole number changes, not on every frame.
    if (left == shownCountdown_) return;
    shownCountdown_ = left;
    if (Button* close = close_.get()) close->interactable = left == 0;
    if (Text* label = closeLabel_.get()) {
        if (left > 0) label->SetTerm("UIText/Advert_CloseIn", {std::to_string(left)});
        else label->SetTerm(kind_ == HouseAdvertKind::Rewarded ? "UIText/Advert_Claim" : "UIText/Advert_Close");
    }
}

// Tests the time itself instead of relying on the button being locked, so an early call has no
// effect.
void HouseAdvertPanel::OnclickCloseAdvert() {
    if (closable()) End(HouseAdvertOutcome::Closed);
}

void HouseAdvertPanel::OnclickSkipAdvert() { End(HouseAdvertOutcome::Skipped); }

void HouseAdvertPanel::End(HouseAdvertOutcome outcome) {
    // Moved to a local so that it can run last, after the hold is lifted and the panel closed,
    // without depending on the panel's own member.
    auto done = std::move(onEnd_);
    Pause::Release(PauseReason::Advert);
    Close();
    if (done) done(outcome);
}

}  // namespace platform
