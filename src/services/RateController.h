#pragma once
// Asks the player now and then to rate the game in the store, through the store-review request
// of the platform (platform::StoreReview). Refuse and Postpone hold for this process only; that
// the player has rated is the stored GameManager::key_rate. Reached as App::Rate.
//
// The store links come from the service configuration: on iOS the write-review page of IosAppId,
// on Android the details page of the app's package identifier, elsewhere (the desktop) the
// configured desktop page.
#include "platform/scene/Persistent.h"

#include <string>

namespace platform {
class Transform;
enum class ReviewChoice;
}  // namespace platform

class RateController : public platform::Persistent<RateController> {
public:
    std::string IosAppId;  // configured (services.json's rating.iosAppId)
    int Refuse = 0;
    int Postpone = 0;

    // Stores itself as App::Rate, becomes a child of parent and takes its configured values.
    void Init(platform::Transform* parent);

    // Shows the rating request; the player's choice arrives in OnChoice.
    void ShowPrompt();
    // Opens the Android store's details page of the app.
    void OpenStore();
    // Whether the win screen shows the prompt at this count of wins (AdsController's counter).
    bool IsPromptDue(int winCount) const;

    void OnChoice(platform::ReviewChoice choice);

    // Clears App::Rate when it names this one.
    void OnDestroy() override;

private:
    // The store page that "rate" opens on this platform; empty for none.
    std::string RatePage() const;
};
