#pragma once
// The rating dialog in the game's style: a question, five stars and the four choices (rate,
// send feedback, later, no thanks).
#include "platform/services/ServicePanel.h"
#include "platform/services/StoreReview.h"

#include <functional>

namespace platform {

class RatingPanel : public ServicePanel {
public:
    static RatingPanel* Open(std::function<void(ReviewChoice)> onChoice);

    void OnclickRate() { Choose(ReviewChoice::Rate); }
    void OnclickFeedback() { Choose(ReviewChoice::Feedback); }
    void OnclickLater() { Choose(ReviewChoice::Postpone); }
    void OnclickRefuse() { Choose(ReviewChoice::Refuse); }

private:
    void Build();
    void Choose(ReviewChoice choice);
    std::function<void(ReviewChoice)> onChoice_;
};

}  // namespace platform
