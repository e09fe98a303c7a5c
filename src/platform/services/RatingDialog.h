#pragma once
// The desktop's store-review request: the in-game rating dialog (RatingPanel). The choice is
// reported on the main thread, from the button press; what the choice leads to (a store page, an
// e-mail) is the game's to decide.
#include "platform/scene/Object.h"
#include "platform/services/StoreReview.h"

#include <memory>

namespace platform {

class RatingPanel;

class RatingDialog : public StoreReview {
public:
    explicit RatingDialog(std::string supportEmail) : supportEmail_(std::move(supportEmail)) {}
    ~RatingDialog() override;

    void RequestReview(std::function<void(ReviewChoice)> onChoice) override;
    std::string SupportEmail() const override { return supportEmail_; }
    bool Showing() const { return panel_.alive(); }

private:
    std::string supportEmail_;
    Ref<RatingPanel> panel_;
};

}  // namespace platform
