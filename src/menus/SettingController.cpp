/*
 * Runs the settings panel: the board's slide in and out, the choice of page, and the sound and
 * music switches. The switches keep no state of their own; each handler flips a flag in
 * GameManager and redraws from it. Closing gives the menu its buttons back at once, while the
 * panel lives on until its slide ends.
 */
#include "menus/SettingController.h"

#include "core/GameManager.h"
#include "menus/MainController.h"
#include "menus/MenuWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

void SettingController::Start() {
    if (board) board->anchoredPosition.x = kOutX;
    if (board) platform::UiTween::AnchorX(board.get(), 0.f, kSlideIn).Ease(platform::Ease::OutBack);
    // Applies the stored page, so one picked before Start is kept.
    ShowPage(shownPage_);
    SetMusic();
    SetSound();
}

void SettingController::SetSwitch(platform::Image* image, bool on) const {
    if (!image) return;
    image->sprite = spriteOnOff[on ? 0 : 1];
    // The on and off sprites need not be the same size, so the size is taken again after each
    // change.
    image->SetNativeSize();
}

void SettingController::SetSound() { SetSwitch(imageBtnSound.get(), GameManager::key_sound != 0); }
void SettingController::SetMusic() { SetSwitch(imageBtnMusic.get(), GameManager::key_music != 0); }

void SettingController::SetMusicSound() {
    SetMusic();
    SetSound();
}

// The click comes before the switch: it is heard when sound goes off, and not when it comes on.
void SettingController::OnclickBtnSound() {
    menu_ui::ButtonSound();
    GameManager::key_sound = GameManager::key_sound == 0 ? 1 : 0;
    SetSound();
}

void SettingController::OnclickBtnMusic() {
    menu_ui::ButtonSound();
    GameManager::key_music = GameManager::key_music == 0 ? 1 : 0;
    SetMusic();
}

void SettingController::OnclickPage(int index) {
    menu_ui::ButtonSound();
    ShowPage(index);
}

// An index out of range changes nothing, and the page shown before stays. The button lists may be
// shorter than the page list, so each has its own bounds test.
void SettingController::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    shownPage_ = index;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (pages[i]) pages[i]->SetActive(i == index);
        if (i < static_cast<int>(pageOn.size()) && pageOn[i]) pageOn[i]->SetActive(i == index);
        if (i < static_cast<int>(pageOff.size()) && pageOff[i]) pageOff[i]->SetActive(i != index);
    }
}

void SettingController::OnclickClose() {
    menu_ui::ButtonSound();
    if (main) {
        main->ShowHideBtnAdd(true);
        main->ShowHideBtnAll(MainController::kTabNone);
    }
    // Destruction waits for the slide to finish; without a board there is nothing to slide and it
    // happens at once.
    auto done = [this] { platform::Destroy(&gameObject()); };
    if (!board) return done();
    platform::UiTween::AnchorX(board.get(), kOutX, kSlideOut).Ease(platform::Ease::Linear).OnComplete(done);
}
