#pragma once
// The store-review request: asks the player to rate the app and reports the choice, on the main
// thread. The desktop build has RatingDialog.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ReviewChoice { Refuse, Postpone, Feedback, Rate };

std::string_view ReviewChoiceName(ReviewChoice choice);

class StoreReview {
public:
    virtual ~StoreReview() = default;

    // Shows the request; `onChoice` runs once with the player's choice. A request while one is
    // showing is refused (logged) and its callback never runs.
    virtual void RequestReview(std::function<void(ReviewChoice)> onChoice) = 0;
    // The support address that feedback goes to (configured).
    virtual std::string SupportEmail() const = 0;
};

}  // namespace platform
