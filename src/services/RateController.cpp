#include "services/RateController.h"

#include "core/GameManager.h"
#include "core/SaveGameController.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/util/Log.h"
#include "services/App.h"

using platform::MobileServices;
using platform::ReviewChoice;

namespace {

// A configured page with every {0} replaced by the id; empty when the page is not configured.
std::string Page(std::string pattern, const std::string& id) {
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + id.size()))
        pattern.replace(at, 3, id);
    return pattern;
}

}  // namespace

void RateController::Init(platform::Transform* parent) {
    App::Rate = this;
    if (parent) transform().SetParent(parent, false);
    IosAppId = MobileServices::Config().rating.iosAppId;
}

bool RateController::IsPromptDue(int winCount) const {
    return Refuse == 0 && Postpone == 0 && GameManager::key_rate == 0 && winCount % 5 == 0;
}

void RateController::ShowPrompt() {
    platform::Ref<RateController> self(this);
    MobileServices::Review().RequestReview([self](ReviewChoice choice) {
        if (RateController* rate = self.get()) rate->OnChoice(choice);
    });
}

void RateController::OnChoice(ReviewChoice choice) {
    switch (choice) {
        case ReviewChoice::Refuse: Refuse = 1; break;
        case ReviewChoice::Postpone: Postpone = 1; break;
        case ReviewChoice::Feedback: {
            std::string address = MobileServices::Review().SupportEmail();
            if (address.empty()) platform::Log::Error("no support address is configured; feedback opens nothing");
            else platform::Device::OpenURL("mailto:" + address);
            break;
        }
        case ReviewChoice::Rate: {
            if (std::string page = RatePage(); !page.empty()) platform::Device::OpenURL(page);
            GameManager::key_rate = 1;
            // Saved now rather than at the next scene change: a player who has rated is never asked again.
            SaveGameController::SaveGame();
            break;
        }
    }
}

std::string RateController::RatePage() const {
    const auto& rating = MobileServices::Config().rating;
    std::string platformName = platform::Device::Platform();
    if (platformName == "iOS") return Page(rating.iosReviewPage, IosAppId);
    if (platformName == "Android") return Page(rating.androidDetailsPage, platform::Device::Identifier());
    return rating.desktopPage;
}

void RateController::OpenStore() {
    if (std::string page = Page(MobileServices::Config().rating.androidDetailsPage, platform::Device::Identifier()); !page.empty())
        platform::Device::OpenURL(page);
}

void RateController::OnDestroy() {
    if (App::Rate == this) App::Rate = nullptr;
}
