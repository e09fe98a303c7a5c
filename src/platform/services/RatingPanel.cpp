/*
 * Builds the rating dialog on its own overlay canvas and turns a button press into one
 * ReviewChoice. Open stores the callback, then lays out the window; the button handlers go through
 * Choose, which closes the panel before it reports.
 */
#include "platform/services/RatingPanel.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {
namespace {

constexpr Vector2 kWindow{920.f, 1320.f};
constexpr Vector2 kChoice{640.f, 150.f};
constexpr Color kDim = Color::Hex(0x0b0812, 0.72f);

}  // namespace

RatingPanel* RatingPanel::Open(std::function<void(ReviewChoice)> onChoice) {
    auto* panel = OpenOverlay<RatingPanel>("RatingPanel", kPanelOrder, kDim);
    panel->onChoice_ = std::move(onChoice);
    panel->Build();
    return panel;
}

void RatingPanel::Build() {
    Transform& window = MakeWindow(kWindow);
    AddText(window, "Title", "UIText/Rate_Title", {0.f, 540.f}, {840.f, 120.f}, 62.f);
    // Centres run from -320 to 320 in steps of 160, so stars 140 wide keep gaps of 20.
    for (int i = 0; i < 5; ++i)
        ui::MakeImage(window, "Star" + std::to_string(i), "Services/Star", {-320.f + 160.f * i, 400.f}, {140.f, 140.f})
            ->preserveAspect = true;
    AddText(window, "Text", "UIText/Rate_Text", {0.f, 240.f}, {820.f, 170.f}, 48.f);
    // The buttons stack downwards from here, with centres at 50, -125, -300 and -475 and 25
    // between edges.
    float y = 50.f;
    auto choice = [&](const char* name, void (RatingPanel::*handler)(), const char* term) {
        AddButton(window, name, {0.f, y}, kChoice, handler, term, 54.f);
        y -= 175.f;
    };
    choice("OnclickRate", &RatingPanel::OnclickRate, "UIText/Rate_Rate");
    choice("OnclickFeedback", &RatingPanel::OnclickFeedback, "UIText/Rate_Feedback");
    choice("OnclickLater", &RatingPanel::OnclickLater, "UIText/Rate_Later");
    choice("OnclickRefuse", &RatingPanel::OnclickRefuse, "UIText/Rate_Refuse");
}

void RatingPanel::Choose(ReviewChoice choice) {
    // Moved into a local because Close destroys the object that holds the callback.
    auto done = std::move(onChoice_);
    Close();
    if (done) done(choice);
}

}  // namespace platform
