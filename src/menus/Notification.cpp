/*
 * Builds the toast template in code and carries one toast from creation to destruction. The
 * initialiser at namespace scope registers the template and installs GameManager's presenter
 * during static initialisation, so no explicit call is needed. Show creates the object and sets
 * its text; Start then begins a chain in which each completed step starts the next: slide in,
 * wait, slide out, destroy.
 */
#include "menus/Notification.h"

#include "core/GameManager.h"
#include "menus/MenuWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "platform/util/Log.h"

namespace {

namespace ui = platform::ui;
using platform::Vector2;

constexpr Vector2 kToastSize{860.f, 150.f};

void BuildToast(platform::GameObject& root) {
    root.AddComponent<platform::RectTransform>()->SetCentered({}, kToastSize);
    auto* toast = root.AddComponent<Notification>();
    platform::Image* board = ui::MakeImage(root.transform(), "Board", "UIMain/ToastBoard", {}, kToastSize);
    board->raycastTarget = false;
    board->type = platform::ImageType::Sliced;
    board->sliceBorder = 60.f;
    platform::Text* text = ui::MakeText(board->transform(), "textNotifice", "", {}, {}, 50.f, false);
    text->gameObject().GetComponent<platform::RectTransform>()->SetStretch(40.f, 10.f, 40.f, 10.f);
    text->outline = 4.f;
    toast->Board = board->gameObject().GetComponent<platform::RectTransform>();
    toast->textNotifice = text;
}

const bool registered = [] {
    platform::Resources::Register(Notification::kTemplate, BuildToast);
    // A notice that gets no toast, for want of a parent or an object, still goes to the log.
    GameManager::notificationPresenter = [](const std::string& text, platform::Transform* parent) {
        if (!Notification::Show(text, parent)) platform::Log::Info("notice (no screen to show it on): {}", text);
    };
    return true;
}();

}  // namespace

Notification* Notification::Show(const std::string& text, platform::Transform* parent) {
    if (!parent) return nullptr;
    platform::GameObject* object = platform::Resources::Instantiate(kTemplate, parent);
    if (!object) return nullptr;
    object->transform().SetLocalPosition({});
    object->transform().SetLocalScale({1.f, 1.f, 1.f});
    // This places the root only. The slides move Board inside it, so the toast's height on the
    // screen and its sideways motion stay independent.
    object->GetComponent<platform::RectTransform>()->anchoredPosition = {0.f, kAnchorY};
    auto* toast = object->GetComponent<Notification>();
    toast->SettextNoti(text);
    return toast;
}

void Notification::SettextNoti(const std::string& noti) {
    if (textNotifice) textNotifice->SetText(noti);
}

void Notification::Start() {
    if (!Board) return;
    Board->anchoredPosition = {kStartX, 0.f};
    platform::UiTween::AnchorX(Board.get(), 0.f, kSlide).Ease(platform::Ease::OutBack).OnComplete([this] {
        StartRoutine(AfterMoveX());
    });
}

platform::Routine Notification::AfterMoveX() {
    co_await platform::Wait(kStay);
    // The wait spans many frames, so the reference is tested again before use.
    if (!Board) co_return;
    platform::UiTween::AnchorX(Board.get(), kEndX, kSlide).Ease(platform::Ease::OutBack).OnComplete([this] {
        DestroyObject();
    });
    // The fade runs beside the slide for the same 0.15 s and ends at alpha 0.6: the toast
    // disappears by being destroyed, not by fading out.
    if (auto* image = Board->GetComponent<platform::Image>())
        platform::UiTween::Fade(image, kFadeAlpha, kSlide).Ease(platform::Ease::Linear);
}

void Notification::DestroyObject() { platform::Destroy(&gameObject()); }
