#pragma once
// Starts the social network's SDK (platform::SocialSdk) and reports the app's activation to it.
// The SDK's callbacks may come from any thread; they are handed to the main thread
// (MainThreadDispatcher) first. While the SDK hides the game behind its own screens the game is
// halted. A failed start is logged and the game runs on. Reached as App::SocialNet.
#include "platform/scene/Persistent.h"

namespace platform {
class Transform;
}

class SocialNetController : public platform::Persistent<SocialNetController> {
public:
    // Stores itself as App::SocialNet and becomes a child of parent.
    void Init(platform::Transform* parent);
    // When it first becomes active: starts the SDK.
    void Start() override;

    // On the main thread: the SDK finished initialising.
    void InitCallback();
    // On the main thread: the SDK hid (false) or showed (true) the game.
    void OnHideGame(bool gameShown);

    // Clears App::SocialNet when it names this one.
    void OnDestroy() override;
};
