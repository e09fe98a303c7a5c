#include "platform/services/RatingDialog.h"

#include "platform/services/RatingPanel.h"
#include "platform/util/Log.h"

namespace platform {

std::string_view ReviewChoiceName(ReviewChoice choice) {
    switch (choice) {
        case ReviewChoice::Refuse: return "refuse";
        case ReviewChoice::Postpone: return "later";
        case ReviewChoice::Feedback: return "feedback";
        case ReviewChoice::Rate: return "rate";
    }
    return "?";
}

RatingDialog::~RatingDialog() {
    if (RatingPanel* panel = panel_.get()) panel->Close();
}

void RatingDialog::RequestReview(std::function<void(ReviewChoice)> onChoice) {
    if (panel_) {
        Log::Warning("rating dialog: a request while the dialog is open is ignored");
        return;
    }
    // The panel closes with its owner's layer (the destructor above), so its callback never
    // outlives what it reports to: the game's own callback.
    panel_ = RatingPanel::Open([onChoice = std::move(onChoice)](ReviewChoice choice) {
        Log::Info("rating dialog: the player chose '{}'", ReviewChoiceName(choice));
        if (onChoice) onChoice(choice);
    });
}

}  // namespace platform
