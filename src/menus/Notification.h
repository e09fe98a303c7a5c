#pragma once
// A toast: a short message that slides in from the left, stays 1.5 s and slides out to the right
// while it fades, then destroys itself (about 1.8 s in all). It takes no touches. Several toasts
// may be on screen at once, each running on its own.
//
// The template "NotificeToast" carries it; GameManager::ShowNotification creates one under the
// given parent at anchored (0, 300) (this file installs that presenter for the whole game).
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

#include <string>

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class Notification : public platform::Component {
public:
    static constexpr const char* kTemplate = "NotificeToast";
    static constexpr float kStartX = -80.f;
    static constexpr float kEndX = 80.f;
    static constexpr float kSlide = 0.15f;
    static constexpr float kStay = 1.5f;
    static constexpr float kFadeAlpha = 0.6f;
    static constexpr float kAnchorY = 300.f;

    platform::Ref<platform::Text> textNotifice;    // configured
    platform::Ref<platform::RectTransform> Board;  // configured: the panel; its image fades

    void SettextNoti(const std::string& noti);
    void DestroyObject();

    void Start() override;

    // Creates a toast under `parent` (see above); nullptr without a parent.
    static Notification* Show(const std::string& text, platform::Transform* parent);

private:
    platform::Routine AfterMoveX();
};
