#pragma once
// The social network's SDK: initialisation with a completion callback and a callback for when the
// SDK hides the game behind its own screens (false) or shows it again (true), and the report that
// the app was activated. Both callbacks may run on any thread. The desktop build has StandInSocial.
#include <functional>

namespace platform {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform
