#include "services/SocialNetController.h"

#include "platform/scene/GameObject.h"
#include "platform/services/MobileServices.h"
#include "platform/time/Pause.h"
#include "platform/util/Log.h"
#include "services/App.h"
#include "services/MainThreadDispatcher.h"

using platform::MobileServices;

void SocialNetController::Init(platform::Transform* parent) {
    App::SocialNet = this;
    if (parent) transform().SetParent(parent, false);
}

void SocialNetController::Start() {
    auto& sdk = MobileServices::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    platform::Ref<SocialNetController> self(this);
    sdk.Init(
        [self] {
            MainThreadDispatcher::Enqueue([self] {
                if (SocialNetController* social = self.get()) social->InitCallback();
            });
        },
        [self](bool gameShown) {
            MainThreadDispatcher::Enqueue([self, gameShown] {
                if (SocialNetController* social = self.get()) social->OnHideGame(gameShown);
            });
        });
}

void SocialNetController::InitCallback() {
    auto& sdk = MobileServices::Social();
    if (sdk.IsInitialized()) sdk.ActivateApp();
    else platform::Log::Error("Failed to Initialize the social network SDK (the game runs on without it)");
}

// Held by this controller, so the halt ends with it; the time scale itself belongs to Pause.
void SocialNetController::OnHideGame(bool gameShown) {
    if (gameShown) platform::Pause::Release(platform::PauseReason::SocialScreen);
    else platform::Pause::Hold(platform::PauseReason::SocialScreen, this);
}

void SocialNetController::OnDestroy() {
    if (App::SocialNet == this) App::SocialNet = nullptr;
}
